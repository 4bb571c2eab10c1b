// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/ByteStore.h"

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>

namespace cardeon::deck {

// The pages of a deck: rows of five field texts (0 Title, 1 SubTitle, 2 1st Language,
// 3 2nd Language, 4 Memorandum) exactly as the file's bytes gave them. The texts sit back to back
// in one block; a row records where it starts and where its first four fields end, so a deck costs
// its text plus ten bytes a page. Rows beyond the page count read as empty. Built by the reader,
// owned by the page model.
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

    int pageCount() const { return m_pageCount; }
    // The bytes of one field; empty for a page or field outside the table.
    QByteArrayView field(int page, int index) const;

    // Exchanges the 1st and 2nd Language texts of every page (the file is not touched).
    void swapLanguages() { m_languagesSwapped = !m_languagesSwapped; }
    bool languagesSwapped() const { return m_languagesSwapped; }

    // Every byte the table holds on the heap.
    std::size_t memoryBytes() const;
    // All the field texts back to back, in page order.
    QByteArrayView text() const { return QByteArrayView(m_bytes.data(), static_cast<qsizetype>(m_bytes.size())); }

private:
    QByteArrayView fieldOf(int page, int index) const;
    std::uint32_t startOf(std::size_t page) const;

    ByteStore m_bytes;

    // Both grow and shrink in place, so building a large deck never holds two copies.
    ByteStore m_index;
    int m_pageCount = 0;
    bool m_languagesSwapped = false;
};

} // namespace cardeon::deck
