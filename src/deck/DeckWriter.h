// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckDocument.h"
#include "deck/DeckFormat.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace cardeon::deck {

// Writes a deck the way its file was read: a page that did not change keeps its bytes; a changed
// or new page is written in the file's delimiter, encoding and line end, with quotes only around
// a field that needs them or that had them, and the file's byte-order mark, header line, missing
// last line end and anything after the last page stay. Pure logic.
class DeckWriter
{
public:
    enum class Status
    {
        Written,
        // A character the encoding cannot hold.
        Unwritable,
        // A field longer than the reader takes.
        FieldTooLong,
    };

    struct Result
    {
        Status status = Status::Written;
        QByteArray bytes;
        // Where it was refused: the page and field, from 0, and the character that cannot be written.
        int page = -1;
        int field = -1;
        QString character;
    };

    // The bytes of the deck in `format`; a format whose encoding differs from the file's writes
    // every page in the new one.
    static Result write(const DeckDocument &document, const DeckFormat &format);
    static Result write(const DeckDocument &document) { return write(document, document.format()); }
    // A new data file of these pages: UTF-8, commas, line feeds.
    static Result writeNew(std::span<const PageTexts> pages);
};

} // namespace cardeon::deck
