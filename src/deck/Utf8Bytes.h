// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace cardeon::deck::utf8 {

// The most bytes a character has after its first.
inline constexpr std::size_t MaxContinuationBytes = 3;

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Where checking must go on after the bytes s[0, size): a lead byte among the last three may
// need bytes beyond them. Gives size when none does.
inline std::size_t unfinishedCharacterStart(const unsigned char *s, std::size_t size)
{
    for (std::size_t back = 1; back <= MaxContinuationBytes && back <= size; ++back) {
        const unsigned char lead = s[size - back];
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length > back)
            return size - back;
    }
    return size;
}

} // namespace cardeon::deck::utf8
