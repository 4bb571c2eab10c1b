// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PageTable.h"

#include <cstring>
#include <utility>

namespace cardeon::deck {

PageTable::PageTable(ByteStore bytes, ByteStore index)
    : m_bytes(std::move(bytes))
    , m_index(std::move(index))
    , m_pageCount(static_cast<int>(m_index.size() / IndexRecordBytes))
{
}

std::uint32_t PageTable::startOf(std::size_t page) const
{
    const auto *record = reinterpret_cast<const unsigned char *>(m_index.data() + page * IndexRecordBytes);
    std::uint32_t start = 0;
    for (std::size_t byte = 0; byte < 4; ++byte)
        start |= static_cast<std::uint32_t>(record[byte]) << (8 * byte);
    return start;
}

QByteArrayView PageTable::field(int page, int index) const
{
    if (page < 0 || page >= pageCount() || index < 0 || index >= FieldCount)
        return {};
    if (m_languagesSwapped && (index == 2 || index == 3))
        index = 5 - index;
    return fieldOf(page, index);
}

QByteArrayView PageTable::fieldOf(int page, int index) const
{
    const auto row = static_cast<std::size_t>(page);
    const std::size_t start = startOf(row);
    const auto *packed = reinterpret_cast<const unsigned char *>(m_index.data() + row * IndexRecordBytes + 4);
    std::uint64_t bits = 0;
    for (std::size_t byte = 0; byte < 6; ++byte)
        bits |= static_cast<std::uint64_t>(packed[byte]) << (8 * byte);
    auto endOf = [&](int field) -> std::size_t {
        if (field == FieldCount - 1)
            return row + 1 < static_cast<std::size_t>(m_pageCount) ? startOf(row + 1) : m_bytes.size();
        return start + ((bits >> (12 * field)) & 0xFFFu);
    };
    const std::size_t begin = index == 0 ? start : endOf(index - 1);
    const std::size_t end = endOf(index);
    return QByteArrayView(m_bytes.data() + begin, static_cast<qsizetype>(end - begin));
}

std::size_t PageTable::memoryBytes() const { return m_bytes.capacity() + m_index.capacity(); }

} // namespace cardeon::deck
