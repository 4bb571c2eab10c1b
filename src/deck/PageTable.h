// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/ByteStore.h"
#include "deck/PageIndex.h"

#include <QByteArrayView>

#include <cstddef>

namespace cardeon::deck {

// The pages of a deck: rows of five field texts (0 Title, 1 SubTitle, 2 1st Language,
// 3 2nd Language, 4 Memorandum) exactly as the file's bytes gave them. The pages sit back to back
// in one block, each field followed by a FieldEnd byte, in the place the delimiter or line feed
// had in the file; a page holds the fields its line had, the later ones read as empty. The index
// that says where each page starts follows the texts in the same block, so a deck costs about its
// file plus two bytes a page. Rows beyond the page count read as empty. Built by the reader, owned
// by the page model.
class PageTable
{
public:
    static constexpr int FieldCount = 5;
    // The reader takes this byte (Ctrl+Z) as the end of the file, so no field holds it.
    static constexpr char FieldEnd = '\x1A';

    PageTable() = default;
    // A block of `textBytes` of text followed by the index records of `pageCount` pages.
    PageTable(ByteStore block, std::size_t textBytes, int pageCount);
    PageTable(PageTable &&other) noexcept;
    PageTable &operator=(PageTable &&other) noexcept;
    PageTable(const PageTable &) = delete;
    PageTable &operator=(const PageTable &) = delete;
    ~PageTable() = default;

    void clear() { *this = PageTable(); }

    int pageCount() const { return m_pageCount; }
    // The bytes of one field; empty for a page or field outside the table.
    QByteArrayView field(int page, int index) const;
    // Calls visit(page, text) with the field `index` of every page in order, at a fraction of the
    // cost of asking field() page by page.
    template <typename Visit> void forEachField(int index, Visit visit) const
    {
        if (index < 0 || index >= FieldCount)
            return;
        index = storedIndex(index);
        const PageIndex pages = this->pages();
        std::size_t start = 0;
        for (int page = 0; page < m_pageCount; ++page) {
            const std::size_t length = pages.length(page);
            visit(page, fieldIn(PageIndex::Span { start, length }, index));
            start += length;
        }
    }

    // Exchanges the 1st and 2nd Language texts of every page (the file is not touched).
    void swapLanguages() { m_languagesSwapped = !m_languagesSwapped; }
    bool languagesSwapped() const { return m_languagesSwapped; }

    // Every byte the table holds on the heap.
    std::size_t memoryBytes() const { return m_block.capacity(); }
    // All the field texts in page order, each followed by FieldEnd.
    QByteArrayView text() const { return QByteArrayView(m_block.data(), static_cast<qsizetype>(m_textBytes)); }

private:
    int storedIndex(int index) const { return m_languagesSwapped && (index == 2 || index == 3) ? 5 - index : index; }
    QByteArrayView fieldIn(PageIndex::Span page, int index) const;
    PageIndex pages() const { return PageIndex(m_block.data() + m_textBytes, m_pageCount); }

    ByteStore m_block;
    std::size_t m_textBytes = 0;
    int m_pageCount = 0;
    bool m_languagesSwapped = false;
};

} // namespace cardeon::deck
