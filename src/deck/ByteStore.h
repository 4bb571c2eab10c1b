// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstring>

namespace cardeon::deck {

// A growable block of bytes that holds every field text of a deck back to back. It grows and
// shrinks with realloc, so a block reserved at the size of a file costs resident memory only for
// the bytes actually written, and trimming it at the end moves nothing.
class ByteStore
{
public:
    ByteStore() = default;
    ~ByteStore();
    ByteStore(ByteStore &&other) noexcept;
    ByteStore &operator=(ByteStore &&other) noexcept;
    ByteStore(const ByteStore &) = delete;
    ByteStore &operator=(const ByteStore &) = delete;

    // Makes room for at least `bytes` in total; false when the memory is not there.
    bool reserve(std::size_t bytes);
    // `data` may lie in the room beyond size(), as when text is taken from bytes read there.
    bool append(const char *data, std::size_t length)
    {
        if (length > m_capacity - m_size)
            return grow(length) && append(data, length);
        if (length > 0)
            std::memmove(m_data + m_size, data, length);
        m_size += length;
        return true;
    }
    // Gives back the room beyond the bytes written.
    void trim();
    // Makes room for `length` more bytes, which the caller writes at data() + size() and then
    // counts with setSize; false when the memory is not there.
    bool makeRoom(std::size_t length) { return length <= m_capacity - m_size || grow(length); }
    // The count of bytes written, at most the capacity.
    void setSize(std::size_t size) { m_size = size; }

    const char *data() const { return m_data; }
    char *data() { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }

private:
    bool resize(std::size_t capacity);
    bool grow(std::size_t length);

    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace cardeon::deck
