// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/ByteStore.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace cardeon::deck {

ByteStore::~ByteStore() { std::free(m_data); }

ByteStore::ByteStore(ByteStore &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

ByteStore &ByteStore::operator=(ByteStore &&other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

bool ByteStore::resize(std::size_t capacity)
{
    void *grown = std::realloc(m_data, capacity == 0 ? 1 : capacity);
    if (!grown)
        return false;
    m_data = static_cast<char *>(grown);
    m_capacity = capacity;
    return true;
}

bool ByteStore::reserve(std::size_t bytes) { return bytes <= m_capacity || resize(bytes); }

bool ByteStore::grow(std::size_t length)
{
    std::size_t wanted = m_capacity < 4096 ? 4096 : m_capacity * 2;
    while (wanted < m_size + length)
        wanted *= 2;
    return resize(wanted);
}

void ByteStore::trim()
{
    if (m_size < m_capacity && m_data)
        resize(m_size);
}

} // namespace cardeon::deck
