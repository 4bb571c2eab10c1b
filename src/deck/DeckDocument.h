// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckFileLayout.h"
#include "deck/DeckFormat.h"
#include "deck/DeckReader.h"
#include "deck/PageTable.h"
#include "deck/TextDecoder.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cardeon::deck {

using PageTexts = std::array<QString, PageTable::FieldCount>;

// One page of a deck being edited: a page of the file as it was read, or the texts it has now.
// Cheap to copy, so the edits' undo steps keep whole pages.
struct DocumentPage
{
    // The page's number in the file as read, -1 for a page added since.
    std::int32_t original = -1;
    // The texts once the page has been changed; null while it is as read.
    std::shared_ptr<const PageTexts> edited;

    bool unchanged() const { return original >= 0 && !edited; }
};

// A deck open for editing: the file's bytes and pages as read, its form (DeckFormat), where each
// page lies in the file, and the pages in their present order with their present texts. The
// writer saves it from here, copying the bytes of the pages that did not change. Owned by the
// page editor; GUI thread.
class DeckDocument
{
public:
    // A new deck with no pages and no file: UTF-8, commas, line feeds.
    DeckDocument();
    // The deck a data file's bytes hold, as the reader read them.
    DeckDocument(QByteArray bytes, DeckReader::Result read, const DeckReader::Options &options);

    // Reads the bytes; no document when the reader refuses them (its result says why).
    static struct OpenedDeck open(QByteArray bytes, const DeckReader::Options &options);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    QString text(int page, int field) const;
    PageTexts texts(int page) const;
    const DocumentPage &page(int page) const { return m_pages[static_cast<std::size_t>(page)]; }
    // The page with one field's text changed.
    DocumentPage withText(int page, int field, const QString &text) const;
    static DocumentPage newPage(const PageTexts &texts = {});

    // Replaces `count` pages from `at` with `pages`.
    void replace(int at, int count, const std::vector<DocumentPage> &pages);

    const DeckFormat &format() const { return m_format; }
    void setFormat(const DeckFormat &format) { m_format = format; }
    // Whether the deck came from a file.
    bool fromFile() const { return m_fromFile; }
    // The bytes of the file as read.
    const QByteArray &bytes() const { return m_bytes; }
    // Where the file's pages lie; nothing for a new deck or a file whose layout was not found.
    const std::optional<DeckFileLayout> &layout() const { return m_layout; }
    // The bytes of a field of a page of the file as read.
    QByteArrayView originalField(int original, int field) const { return m_read.field(original, field); }
    const TextDecoder &decoder() const { return m_decoder; }
    // Pages past the page limit were left out; they stay in the file.
    bool pagesLeftOut() const { return m_pagesLeftOut; }
    // How the file was read, for reading it again once written.
    const DeckReader::Options &readOptions() const { return m_options; }

private:
    QByteArray m_bytes;
    PageTable m_read;
    TextDecoder m_decoder;
    std::optional<DeckFileLayout> m_layout;
    DeckFormat m_format;
    DeckReader::Options m_options;
    std::vector<DocumentPage> m_pages;
    bool m_fromFile = false;
    bool m_pagesLeftOut = false;
};

// A deck file's bytes read for editing: the reader's result, and the deck when it was read.
struct OpenedDeck
{
    DeckReader::Result read;
    std::optional<DeckDocument> document;
};

} // namespace cardeon::deck
