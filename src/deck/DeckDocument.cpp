// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckDocument.h"

#include <algorithm>
#include <utility>

namespace cardeon::deck {

// Keeps an opened deck as the pages read from the file plus a list of entries that either point to
// one of those pages or hold edited texts. Reading a text takes the edited version if there is one
// and otherwise decodes the file's bytes on demand. An edit takes two steps: withText or newPage
// makes an entry, and replace puts it into the list.
DeckDocument::DeckDocument() = default;

// Members are initialised in the order they are declared, so m_bytes and m_read must stay declared
// before m_layout, whose scan uses both. Only read.pages is moved from; the other fields of the
// result are still read afterwards.
DeckDocument::DeckDocument(QByteArray bytes, DeckReader::Result read, const DeckReader::Options &options)
    : m_bytes(std::move(bytes))
    , m_read(std::move(read.pages))
    , m_decoder(read.encoding)
    , m_layout(DeckFileLayout::scan(m_bytes, options, m_read.pageCount()))
    , m_options(options)
    , m_fromFile(true)
    , m_pagesLeftOut(read.pagesLeftOut)
{
    m_format.delimiter = options.delimiter;
    m_format.encoding = read.encoding;
    m_format.byteOrderMark = read.byteOrderMark;
    // Without a layout the format keeps its default line end settings.
    if (m_layout) {
        m_format.lineEnd = m_layout->lineEnd();
        m_format.finalLineEnd = m_layout->finalLineEnd();
    }
    m_pages.resize(static_cast<std::size_t>(m_read.pageCount()));
    for (std::size_t page = 0; page < m_pages.size(); ++page)
        m_pages[page].original = static_cast<std::int32_t>(page);
}

OpenedDeck DeckDocument::open(QByteArray bytes, const DeckReader::Options &options)
{
    OpenedDeck opened;
    opened.read = DeckReader::readBytes(bytes, options);
    if (opened.read.status == DeckReader::Status::Loaded) {
        opened.document.emplace(std::move(bytes), std::move(opened.read), options);
        // The table was moved into the document, so the result is given a definite empty one.
        opened.read.pages = PageTable();
    }
    return opened;
}

// A page or field out of range gives an empty string.
QString DeckDocument::text(int page, int field) const
{
    if (page < 0 || page >= pageCount() || field < 0 || field >= PageTable::FieldCount)
        return {};
    const DocumentPage &entry = m_pages[static_cast<std::size_t>(page)];
    // A new page has original -1 but always has edited texts, so it never reaches the decoding
    // below.
    if (entry.edited)
        return (*entry.edited)[static_cast<std::size_t>(field)];
    return m_decoder.decode(m_read.field(entry.original, field));
}

PageTexts DeckDocument::texts(int page) const
{
    PageTexts texts;
    for (int field = 0; field < PageTable::FieldCount; ++field)
        texts[static_cast<std::size_t>(field)] = text(page, field);
    return texts;
}

// Leaves the document as it is and does not check the page number. The entry keeps its original
// number but counts as changed, even when the new text equals the old.
DocumentPage DeckDocument::withText(int page, int field, const QString &text) const
{
    DocumentPage changed = m_pages[static_cast<std::size_t>(page)];
    PageTexts texts = this->texts(page);
    texts[static_cast<std::size_t>(field)] = text;
    changed.edited = std::make_shared<const PageTexts>(std::move(texts));
    return changed;
}

DocumentPage DeckDocument::newPage(const PageTexts &texts)
{
    return DocumentPage { -1, std::make_shared<const PageTexts>(texts) };
}

// The range must lie within the list. Shared positions are overwritten, then the rest is inserted
// or erased: replacing 3 pages with 1 overwrites the first and erases two, replacing 1 with 3
// overwrites one and inserts two.
void DeckDocument::replace(int at, int count, const std::vector<DocumentPage> &pages)
{
    const auto first = m_pages.begin() + at;
    const std::size_t common = std::min(static_cast<std::size_t>(count), pages.size());
    std::copy_n(pages.begin(), common, first);
    if (pages.size() > common)
        m_pages.insert(first + static_cast<std::ptrdiff_t>(common), pages.begin() + static_cast<std::ptrdiff_t>(common),
            pages.end());
    else
        m_pages.erase(first + static_cast<std::ptrdiff_t>(common), first + count);
}

} // namespace cardeon::deck
