#include "deck/PageTable.h"

#include <utility>

namespace cardeon::deck {

PageTable::PageTable(ByteStore bytes, std::vector<std::uint32_t> starts, std::vector<FieldEnds> ends)
    : m_bytes(std::move(bytes))
    , m_starts(std::move(starts))
    , m_ends(std::move(ends))
{
}

PageTable::FieldEnds PageTable::packEnds(const std::array<std::uint16_t, FieldCount - 1> &ends)
{
    std::uint64_t bits = 0;
    for (std::size_t field = 0; field < ends.size(); ++field)
        bits |= static_cast<std::uint64_t>(ends[field] & 0xFFFu) << (12 * field);
    return { static_cast<std::uint16_t>(bits), static_cast<std::uint16_t>(bits >> 16),
        static_cast<std::uint16_t>(bits >> 32) };
}

QByteArrayView PageTable::field(int page, int index) const
{
    if (page < 0 || page >= pageCount() || index < 0 || index >= FieldCount)
        return {};
    if (m_languagesSwapped && (index == 2 || index == 3))
        index = 5 - index;
    const auto row = static_cast<std::size_t>(page);
    const std::size_t start = m_starts[row];
    const FieldEnds &packed = m_ends[row];
    const std::uint64_t bits
        = packed[0] | (static_cast<std::uint64_t>(packed[1]) << 16) | (static_cast<std::uint64_t>(packed[2]) << 32);
    auto endOf = [&](int field) -> std::size_t {
        if (field == FieldCount - 1)
            return row + 1 < m_starts.size() ? m_starts[row + 1] : m_bytes.size();
        return start + ((bits >> (12 * field)) & 0xFFFu);
    };
    const std::size_t begin = index == 0 ? start : endOf(index - 1);
    const std::size_t end = endOf(index);
    return QByteArrayView(m_bytes.data() + begin, static_cast<qsizetype>(end - begin));
}

std::size_t PageTable::memoryBytes() const
{
    return m_bytes.capacity() + m_starts.capacity() * sizeof(std::uint32_t) + m_ends.capacity() * sizeof(FieldEnds);
}

} // namespace cardeon::deck
