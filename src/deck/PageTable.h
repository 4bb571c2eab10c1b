// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/ByteStore.h"

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace cardeon::deck {

// The pages of a deck: rows of five field texts (0 Title, 1 SubTitle, 2 1st Language,
// 3 2nd Language, 4 Memorandum) exactly as the file's bytes gave them. The texts sit back to back
// in one block (two when the reader read the file in two parts); a row records where it starts
// and where its first four fields end, so a deck costs its text plus ten bytes a page. Rows beyond
// the page count read as empty. Built by the reader, owned by the page model.
class PageTable
{
public:
    static constexpr int FieldCount = 5;

    // One page in the index: where its text starts (4 bytes) and where its first four fields end,
    // counted from that start (at most 4,000 each), at twelve bits a field (6 bytes). Field 4
    // ends where the next page starts.
    static constexpr std::size_t IndexRecordBytes = 10;
    using IndexRecord = std::array<char, IndexRecordBytes>;
    static IndexRecord indexRecord(std::uint32_t start, const std::array<std::uint16_t, FieldCount - 1> &ends)
    {
        std::uint64_t bits = 0;
        for (std::size_t field = 0; field < ends.size(); ++field)
            bits |= static_cast<std::uint64_t>(ends[field] & 0xFFFu) << (12 * field);
        IndexRecord record {};
        for (std::size_t byte = 0; byte < 4; ++byte)
            record[byte] = static_cast<char>((start >> (8 * byte)) & 0xFFu);
        for (std::size_t byte = 0; byte < 6; ++byte)
            record[4 + byte] = static_cast<char>((bits >> (8 * byte)) & 0xFFu);
        return record;
    }

    PageTable() = default;
    // The text block and the index of IndexRecordBytes-byte records, one a page.
    PageTable(ByteStore bytes, ByteStore index);

    void clear() { *this = PageTable(); }
    // Puts the pages of `later` after these; their texts stay in their own block.
    void append(PageTable later);

    int pageCount() const { return m_pageCount; }
    // The bytes of one field; empty for a page or field outside the table.
    QByteArrayView field(int page, int index) const;

    // Exchanges the 1st and 2nd Language texts of every page (the file is not touched).
    void swapLanguages() { m_languagesSwapped = !m_languagesSwapped; }
    bool languagesSwapped() const { return m_languagesSwapped; }

    // Every byte the table holds on the heap.
    std::size_t memoryBytes() const;
    // Each block of text in page order, all the field texts back to back.
    template <typename Visit> void forEachText(Visit visit) const
    {
        visit(QByteArrayView(m_bytes.data(), static_cast<qsizetype>(m_bytes.size())));
        if (m_later)
            m_later->forEachText(visit);
    }

private:
    int ownPageCount() const { return static_cast<int>(m_index.size() / IndexRecordBytes); }
    QByteArrayView fieldOf(int page, int index) const;
    std::uint32_t startOf(std::size_t page) const;

    ByteStore m_bytes;

    // Both grow and shrink in place, so building a large deck never holds two copies.
    ByteStore m_index;
    // The pages after these, read as a part of their own.
    std::unique_ptr<PageTable> m_later;
    // These pages and the later ones.
    int m_pageCount = 0;
    bool m_languagesSwapped = false;
};

} // namespace cardeon::deck
