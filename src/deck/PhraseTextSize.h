// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::deck {

// The pixel sizes the page fields' texts step through when made larger or smaller, from a size
// still readable for Latin text up to kanji large enough for tired eyes.
namespace PhraseTextSize {
inline constexpr int Smallest = 8;
inline constexpr int Largest = 48;

// The next size of the steps above `pixels` (below, for smaller); the end of the steps stays.
int larger(int pixels);
int smaller(int pixels);
// A stored size: 0 stands for the window's own size; anything else is brought into the steps'
// range.
int fromStored(int stored);
} // namespace PhraseTextSize

} // namespace cardeon::deck
