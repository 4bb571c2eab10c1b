#pragma once

#include <cstddef>

namespace cardeon::deck {

// Checks that a text growing at its end is valid UTF-8, a piece at a time while each new piece is
// still in the processor's cache. A piece stops before a character that its end cuts short, and
// valid pieces cut at character starts make a valid whole, so the answer is that of the whole
// text.
class Utf8Check
{
public:
    // The text so far, whose bytes up to `size` no longer change. Small growth waits for more.
    void advance(const char *text, std::size_t size);
    // The whole text: whether all of it is valid UTF-8.
    bool finish(const char *text, std::size_t size);

private:
    void checkUpTo(const char *text, std::size_t end);

    std::size_t m_checked = 0;
    bool m_valid = true;
};

} // namespace cardeon::deck
