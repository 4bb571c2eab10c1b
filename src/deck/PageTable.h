#pragma once

#include "deck/ByteStore.h"

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardeon::deck {

// The pages of a deck: rows of five field texts (0 Title, 1 SubTitle, 2 1st Language,
// 3 2nd Language, 4 Memorandum) exactly as the file's bytes gave them. All texts sit back to back
// in one block; a row records where it starts and where its first four fields end, so a deck
// costs its text plus ten bytes a page. Rows beyond the page count read as empty. Built by the
// reader, owned by the page model.
class PageTable
{
public:
    static constexpr int FieldCount = 5;

    // Where a row's first four fields end, counted from the row's start (at most 4,000 each),
    // packed at twelve bits a field; field 4 ends where the next row starts.
    using FieldEnds = std::array<std::uint16_t, 3>;
    static FieldEnds packEnds(const std::array<std::uint16_t, FieldCount - 1> &ends);

    PageTable() = default;
    PageTable(ByteStore bytes, std::vector<std::uint32_t> starts, std::vector<FieldEnds> ends);

    void clear() { *this = PageTable(); }

    int pageCount() const { return static_cast<int>(m_starts.size()); }
    // The bytes of one field; empty for a page or field outside the table.
    QByteArrayView field(int page, int index) const;

    // Exchanges the 1st and 2nd Language texts of every page (the file is not touched).
    void swapLanguages() { m_languagesSwapped = !m_languagesSwapped; }
    bool languagesSwapped() const { return m_languagesSwapped; }

    // Every byte the table holds on the heap.
    std::size_t memoryBytes() const;
    const ByteStore &bytes() const { return m_bytes; }

private:
    ByteStore m_bytes;
    std::vector<std::uint32_t> m_starts;
    std::vector<FieldEnds> m_ends;
    bool m_languagesSwapped = false;
};

} // namespace cardeon::deck
