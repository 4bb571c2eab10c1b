// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardeon::study {

// The reference scheduler's fuzz draw: its seed text is the review time in milliseconds, the
// page's review count including this review, and the product of difficulty and stability before
// the review, joined by "_" with the numbers written as JavaScript writes them; the draw is the
// first number of the Alea generator (Johannes Baagøe's, as seedrandom has it) seeded with that
// text. Reproduced here so fuzzed intervals are the same as the reference's.
class FuzzSeed
{
public:
    static std::string text(std::int64_t timeMs, int reps, double difficultyTimesStability);
    // The generator's first number in [0, 1).
    static double firstDraw(std::string_view seed);
    // firstDraw(text(...)), without building the text on the heap.
    static double draw(std::int64_t timeMs, int reps, double difficultyTimesStability);
    // A number as JavaScript's String(number) writes it (shortest round trip).
    static std::string javaScriptNumber(double value);

private:
    // Writes the number as javaScriptNumber does into out (at least 32 characters); gives the end.
    static char *writeJavaScriptNumber(double value, char *out);
};

} // namespace cardeon::study
