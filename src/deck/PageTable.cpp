#include "deck/PageTable.h"

#include <utility>

namespace cardeon::deck {

PageTable::PageTable(ByteStore bytes, std::vector<Row> rows)
    : m_bytes(std::move(bytes))
    , m_rows(std::move(rows))
{
}

QByteArrayView PageTable::field(int page, int index) const
{
    if (page < 0 || page >= pageCount() || index < 0 || index >= FieldCount)
        return {};
    if (m_languagesSwapped && (index == 2 || index == 3))
        index = 5 - index;
    const Row &row = m_rows[static_cast<std::size_t>(page)];
    const std::size_t rowEnd = static_cast<std::size_t>(page) + 1 < m_rows.size()
        ? m_rows[static_cast<std::size_t>(page) + 1].start
        : m_bytes.size();
    const std::size_t begin = row.start + (index == 0 ? 0u : row.ends[static_cast<std::size_t>(index) - 1]);
    const std::size_t end = index == FieldCount - 1 ? rowEnd : row.start + row.ends[static_cast<std::size_t>(index)];
    return QByteArrayView(m_bytes.data() + begin, static_cast<qsizetype>(end - begin));
}

std::size_t PageTable::memoryBytes() const { return m_bytes.capacity() + m_rows.capacity() * sizeof(Row); }

} // namespace cardeon::deck
