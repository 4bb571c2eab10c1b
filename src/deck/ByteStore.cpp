// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/ByteStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace cardeon::deck {

namespace {

// Keeps two runs of bytes in one realloc block: the front from offset 0 and a tail from m_tailAt.
// The tail moves up when the front needs room, and joinTail() finally closes the gap between them.
// Positions are offsets, so they survive a block that moves. A failed growth returns false and
// leaves the contents as they were.
constexpr std::size_t MinGrowth = 4096;

} // namespace

ByteStore::~ByteStore() { std::free(m_data); }

ByteStore::ByteStore(ByteStore &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_tailAt(std::exchange(other.m_tailAt, 0))
    , m_tailSize(std::exchange(other.m_tailSize, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

ByteStore &ByteStore::operator=(ByteStore &&other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_tailAt = std::exchange(other.m_tailAt, 0);
        m_tailSize = std::exchange(other.m_tailSize, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

bool ByteStore::resize(std::size_t capacity)
{
    // Asks for at least one byte, as realloc with size 0 may free the block and return null.
    void *grown = std::realloc(m_data, capacity == 0 ? 1 : capacity);
    if (!grown)
        return false;
    m_data = static_cast<char *>(grown);
    m_capacity = capacity;
    return true;
}

// Puts the tail at `tailAt`, at or above where it is, with `tailRoom` bytes of room for it.
bool ByteStore::moveTail(std::size_t tailAt, std::size_t tailRoom)
{
    const std::size_t capacity = tailAt + tailRoom;
    if (capacity > m_capacity && !resize(capacity))
        return false;
    // The old and new places can overlap, so this must be memmove.
    if (m_tailSize > 0)
        std::memmove(m_data + tailAt, m_data + m_tailAt, m_tailSize);
    m_tailAt = tailAt;
    return true;
}

bool ByteStore::reserve(std::size_t bytes, std::size_t tailBytes)
{
    if (bytes > m_tailAt && !moveTail(bytes, std::max(m_capacity - m_tailAt, tailBytes)))
        return false;
    return reserveTail(tailBytes > m_tailSize ? tailBytes - m_tailSize : 0);
}

bool ByteStore::grow(std::size_t length)
{
    // Doubles until the front fits: from an empty store, 10000 bytes go 4096, 8192, 16384. The
    // tail keeps the room it had.
    std::size_t wanted = std::max(m_tailAt * 2, MinGrowth);
    while (wanted < m_size + length)
        wanted *= 2;
    return moveTail(wanted, m_capacity - m_tailAt);
}

bool ByteStore::reserveTail(std::size_t length)
{
    const std::size_t room = m_capacity - m_tailAt;
    if (m_tailSize + length <= room)
        return true;
    // Doubling keeps repeated appends cheap: with room 4096, 4000 bytes used and 200 more, the
    // room becomes 8192.
    return moveTail(m_tailAt, std::max({ m_tailSize + length, room * 2, MinGrowth }));
}

bool ByteStore::appendTail(const char *data, std::size_t length)
{
    if (!reserveTail(length))
        return false;
    if (length > 0)
        std::memcpy(m_data + m_tailAt + m_tailSize, data, length);
    m_tailSize += length;
    return true;
}

void ByteStore::joinTail()
{
    if (!m_data)
        return;
    if (m_tailSize > 0)
        std::memmove(m_data + m_size, m_data + m_tailAt, m_tailSize);
    m_size += m_tailSize;
    m_tailSize = 0;
    m_tailAt = m_size;
    // Gives back the spare room; if realloc fails, the larger block simply stays in use.
    if (m_size < m_capacity)
        resize(m_size);
}

} // namespace cardeon::deck
