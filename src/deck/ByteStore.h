// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstring>

namespace cardeon::deck {

// A growable block of bytes that holds every field text of a deck back to back, and above them,
// in the same block, a second run of bytes, the tail, for the deck's index: one block, so that
// the two never sit in pages of their own. The texts grow up towards the tail, which moves up
// when they need its room. The block grows and shrinks with realloc, so a block reserved at the
// size of a file costs resident memory only for the bytes actually written.
class ByteStore
{
public:
    ByteStore() = default;
    ~ByteStore();
    ByteStore(ByteStore &&other) noexcept;
    ByteStore &operator=(ByteStore &&other) noexcept;
    ByteStore(const ByteStore &) = delete;
    ByteStore &operator=(const ByteStore &) = delete;

    // Makes room for at least `bytes` of text below the tail and `tailBytes` of tail, in one step
    // when the block is new; false when the memory is not there.
    bool reserve(std::size_t bytes, std::size_t tailBytes = 0);
    // `data` may lie in the room beyond size(), as when text is taken from bytes read there.
    bool append(const char *data, std::size_t length)
    {
        if (!makeRoom(length))
            return false;
        if (length > 0)
            std::memmove(m_data + m_size, data, length);
        m_size += length;
        return true;
    }
    // Makes room for `length` more bytes of text, which the caller writes at data() + size() and
    // then counts with setSize; false when the memory is not there.
    bool makeRoom(std::size_t length) { return length <= m_tailAt - m_size || grow(length); }
    // The count of bytes of text written, at most the room below the tail.
    void setSize(std::size_t size) { m_size = size; }

    // Makes room for the tail to grow by `length` without moving the block; false when the
    // memory is not there.
    bool reserveTail(std::size_t length);
    bool appendTail(const char *data, std::size_t length);
    char *tail() { return m_data + m_tailAt; }
    std::size_t tailSize() const { return m_tailSize; }
    // Moves the tail down to follow the text, which then holds both, and gives back the room
    // beyond them.
    void joinTail();

    const char *data() const { return m_data; }
    char *data() { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }

private:
    bool resize(std::size_t capacity);
    bool grow(std::size_t length);
    bool moveTail(std::size_t tailAt, std::size_t tailRoom);

    char *m_data = nullptr;
    std::size_t m_size = 0;
    // The tail lies at [m_tailAt, m_tailAt + m_tailSize), at or above the text; with no room
    // kept for it, m_tailAt is the capacity.
    std::size_t m_tailAt = 0;
    std::size_t m_tailSize = 0;
    std::size_t m_capacity = 0;
};

} // namespace cardeon::deck
