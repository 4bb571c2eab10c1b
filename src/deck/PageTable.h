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
// costs its text plus twelve bytes a page. Rows beyond the page count read as empty. Built by the
// reader, owned by the page model.
class PageTable
{
public:
    static constexpr int FieldCount = 5;

    struct Row
    {
        std::uint32_t start = 0;
        // Ends of fields 0 to 3, counted from the row's start; field 4 ends where the next row starts.
        std::array<std::uint16_t, FieldCount - 1> ends {};
    };

    PageTable() = default;
    PageTable(ByteStore bytes, std::vector<Row> rows);

    int pageCount() const { return static_cast<int>(m_rows.size()); }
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
    std::vector<Row> m_rows;
    bool m_languagesSwapped = false;
};

} // namespace cardeon::deck
