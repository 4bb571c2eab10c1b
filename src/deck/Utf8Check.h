// SPDX-License-Identifier: GPL-3.0-or-later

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
    enum class Start
    {
        AtCharacter,
        // The text goes on from another one and may begin inside a character: its first bytes up
        // to a character start are left for the join.
        MidText,
    };

    explicit Utf8Check(Start start = Start::AtCharacter)
        : m_start(start)
    {
    }

    // The text so far, whose bytes up to `size` no longer change. Small growth waits for more.
    void advance(const char *text, std::size_t size);
    // The whole text: whether all of it is valid UTF-8.
    bool finish(const char *text, std::size_t size);
    // The whole text followed by `later`'s, which started mid-text and is finished: whether the
    // two together are valid UTF-8.
    bool finishJoined(const char *text, std::size_t size, const Utf8Check &later, const char *laterText);

private:
    void skipToCharacterStart(const char *text, std::size_t size);
    void checkUpTo(const char *text, std::size_t end);

    std::size_t m_checked = 0;
    bool m_valid = true;
    Start m_start;
    bool m_started = false;
    // Bytes at the start of a mid-text text that only the join checks.
    std::size_t m_skipped = 0;
};

} // namespace cardeon::deck
