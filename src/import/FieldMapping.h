// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/Collection.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace cardeon::import {

// Which fields of a note type fill each of a page's five fields (Title, SubTitle, 1st Language,
// 2nd Language, Memorandum). A page field may take the note's deck name, one or more of the
// note's fields (joined by line feeds) or nothing.
struct FieldMapping
{
    static constexpr int PageFieldCount = 5;
    // Stands for the deck's name among a page field's sources.
    static constexpr int DeckName = -1;

    std::array<QList<int>, PageFieldCount> sources;

    // The deck name as Title, the first field as 1st Language, the second as 2nd Language, the
    // others joined into Memorandum. A text file of the program's own columns keeps them.
    static FieldMapping defaultFor(const NoteType &type);
    // "-1;;0;1;2,3": each page field's sources, for the settings.
    QString toText() const;
    // Nothing when the text is malformed or names a field the type does not have.
    static std::optional<FieldMapping> fromText(const QString &text, const NoteType &type);
    // The settings key a note type's mapping is remembered under: its name and fields.
    static QString settingsKey(const NoteType &type);

    bool operator==(const FieldMapping &) const = default;
};

} // namespace cardeon::import
