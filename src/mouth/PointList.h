// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthPoint.h"

#include <array>
#include <cstddef>

namespace cardeon::mouth {

// A fixed buffer of outline points: room for the largest outline, no allocation ever. Points
// beyond the capacity are dropped, so a wrong outline can never write past the buffer.
class PointList
{
public:
    static constexpr int Capacity = 128;

    void clear() { m_size = 0; }
    int size() const { return m_size; }
    bool full() const { return m_size == Capacity; }
    const MouthPoint *data() const { return m_points.data(); }
    const MouthPoint &operator[](int index) const { return m_points[static_cast<std::size_t>(index)]; }
    const MouthPoint *begin() const { return m_points.data(); }
    const MouthPoint *end() const { return m_points.data() + m_size; }

    // Room for count more points, written through the pointer; none (null) if they do not fit.
    MouthPoint *grow(int count)
    {
        if (count < 0 || count > Capacity - m_size)
            return nullptr;
        MouthPoint *room = m_points.data() + m_size;
        m_size += count;
        return room;
    }

    bool append(MouthPoint point)
    {
        if (full())
            return false;
        m_points[static_cast<std::size_t>(m_size)] = point;
        ++m_size;
        return true;
    }

private:
    std::array<MouthPoint, Capacity> m_points {};
    int m_size = 0;
};

} // namespace cardeon::mouth
