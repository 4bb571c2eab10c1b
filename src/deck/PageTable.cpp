// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PageTable.h"

#include <cstring>
#include <utility>

namespace cardeon::deck {

// Finds field texts inside the single block that holds both the texts and their index. The index
// supplies a page's span, and fieldIn() walks the end bytes within it to the wanted field. Results
// are views into the block, so they hold only as long as the block does. A move also resets the
// source's counts, leaving it a table of no pages.
PageTable::PageTable(ByteStore block, std::size_t textBytes, int pageCount)
    : m_block(std::move(block))
    , m_textBytes(textBytes)
    , m_pageCount(pageCount)
{
}

PageTable::PageTable(PageTable &&other) noexcept
    : m_block(std::move(other.m_block))
    , m_textBytes(std::exchange(other.m_textBytes, 0))
    , m_pageCount(std::exchange(other.m_pageCount, 0))
    , m_languagesSwapped(std::exchange(other.m_languagesSwapped, false))
{
}

PageTable &PageTable::operator=(PageTable &&other) noexcept
{
    if (this != &other) {
        m_block = std::move(other.m_block);
        m_textBytes = std::exchange(other.m_textBytes, 0);
        m_pageCount = std::exchange(other.m_pageCount, 0);
        m_languagesSwapped = std::exchange(other.m_languagesSwapped, false);
    }
    return *this;
}

QByteArrayView PageTable::field(int page, int index) const
{
    if (page < 0 || page >= pageCount() || index < 0 || index >= FieldCount)
        return {};
    // The swap is applied here, to the index alone: after swapLanguages(), asking for field 2
    // reads stored field 3.
    return fieldIn(pages().span(page), storedIndex(index));
}

namespace {

// The end of the field that starts at `begin`, or nullptr when the page ends first.
const char *fieldEndIn(const char *begin, const char *end)
{
    if (begin == end)
        return nullptr;
    return static_cast<const char *>(std::memchr(begin, PageTable::FieldEnd, static_cast<std::size_t>(end - begin)));
}

} // namespace

// Fields are short, so passing the ones before costs a few memchr calls.
QByteArrayView PageTable::fieldIn(PageIndex::Span page, int index) const
{
    const char *begin = m_block.data() + page.start;
    const char *const end = begin + page.length;
    // For a page stored as "a", end byte, "b", end byte, field 1 skips one end byte and yields
    // "b"; field 2 starts at the page's end and is empty, and field 3 runs out inside this loop.
    for (int before = 0; before < index; ++before) {
        const char *fieldEnd = fieldEndIn(begin, end);
        if (!fieldEnd)
            return {};
        begin = fieldEnd + 1;
    }
    const char *fieldEnd = fieldEndIn(begin, end);
    return QByteArrayView(begin, (fieldEnd ? fieldEnd : end) - begin);
}

} // namespace cardeon::deck
