// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PhraseTextSize.h"

#include <algorithm>
#include <array>

namespace cardeon::deck::PhraseTextSize {

namespace {

// Close steps where one pixel shows, wider ones where it no longer does.
constexpr std::array steps { 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 48 };
static_assert(steps.front() == Smallest && steps.back() == Largest);

} // namespace

int larger(int pixels)
{
    const auto next = std::upper_bound(steps.begin(), steps.end(), pixels);
    return next == steps.end() ? Largest : *next;
}

int smaller(int pixels)
{
    const auto next = std::lower_bound(steps.begin(), steps.end(), pixels);
    return next == steps.begin() ? Smallest : *(next - 1);
}

int fromStored(int stored) { return stored == 0 ? 0 : std::clamp(stored, Smallest, Largest); }

} // namespace cardeon::deck::PhraseTextSize
