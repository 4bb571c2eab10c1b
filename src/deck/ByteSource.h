// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace cardeon::deck {

// Bytes that can be read from any offset, by several threads at once: a data file, or bytes
// already in memory.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Bytes copied into `block` from `offset` on, 0 at the end, -1 on an error.
    virtual long readAt(char *block, std::size_t length, std::size_t offset) const = 0;
};

class MemorySource final : public ByteSource
{
public:
    explicit MemorySource(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    long readAt(char *block, std::size_t length, std::size_t offset) const override
    {
        const auto size = static_cast<std::size_t>(m_bytes.size());
        if (offset >= size)
            return 0;
        const std::size_t count = std::min(length, size - offset);
        std::memcpy(block, m_bytes.data() + offset, count);
        return static_cast<long>(count);
    }

private:
    QByteArrayView m_bytes;
};

} // namespace cardeon::deck
