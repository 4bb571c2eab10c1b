// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/FuzzSeed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace cardeon::study {

namespace {

// Turns a review's time, count and memory product into a repeatable number in [0, 1). draw()
// writes the seed text into a stack buffer, and firstDraw() mashes it on top of a start state
// worked out at compile time, then takes one generator step. text() and draw() share one number
// writer, because a single differing character makes a different seed.
constexpr double twoToMinus32 = 2.3283064365386963e-10;

// JavaScript's ToUint32 of a non-negative finite number below 2^63 (Mash's never reach 2^33).
constexpr double toUint32(double value) { return double(static_cast<std::int64_t>(value) & 0xffffffff); }

class Mash
{
public:
    // m_n carries over from call to call, so the order of calls matters. The result is its low 32
    // bits scaled into [0, 1); m_n itself keeps its fraction for the next call.
    constexpr double operator()(std::string_view data)
    {
        for (const char c : data) {
            m_n += static_cast<unsigned char>(c);
            double h = 0.02519603282416938 * m_n;
            m_n = toUint32(h);
            h -= m_n;
            h *= m_n;
            m_n = toUint32(h);
            h -= m_n;
            m_n += h * 4294967296.0;
        }
        return toUint32(m_n) * twoToMinus32;
    }

private:
    double m_n = 0xefc8249d;
};

// Alea seeds its three state words with mashes of a space before it mashes the seed; that part
// is the same for every seed.
struct AleaStart
{
    Mash mash;
    double s0;
};

constexpr AleaStart aleaStart()
{
    AleaStart start;
    start.s0 = start.mash(" ");
    // The results of these two calls are dropped, but the calls still advance the mash that the
    // seed continues from.
    start.mash(" ");
    start.mash(" ");
    return start;
}

constexpr AleaStart startOfEverySeed = aleaStart();

} // namespace

std::string FuzzSeed::text(std::int64_t timeMs, int reps, double difficultyTimesStability)
{
    return std::to_string(timeMs) + '_' + std::to_string(reps) + '_' + javaScriptNumber(difficultyTimesStability);
}

double FuzzSeed::draw(std::int64_t timeMs, int reps, double difficultyTimesStability)
{
    // Room for 20 characters of time, 11 of count and two underscores, with more than 32 left for
    // the last number.
    char buffer[96];
    char *end = std::to_chars(buffer, buffer + 24, timeMs).ptr;
    *end++ = '_';
    end = std::to_chars(end, end + 12, reps).ptr;
    *end++ = '_';
    end = writeJavaScriptNumber(difficultyTimesStability, end);
    return firstDraw(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

double FuzzSeed::firstDraw(std::string_view seed)
{
    // The generator's first number depends on its first state word alone.
    Mash mash = startOfEverySeed.mash;
    double s0 = startOfEverySeed.s0 - mash(seed);
    // The difference of two fractions lies between -1 and 1; this wraps it back into [0, 1).
    if (s0 < 0)
        s0 += 1;
    const double c = 1;
    const double t = 2091639 * s0 + c * twoToMinus32;
    // Only the fraction is the draw; the whole part would be the carry of a further step.
    return t - std::trunc(t);
}

std::string FuzzSeed::javaScriptNumber(double value)
{
    char buffer[40];
    return std::string(buffer, writeJavaScriptNumber(value, buffer));
}

char *FuzzSeed::writeJavaScriptNumber(double value, char *out)
{
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    if (std::isnan(value)) {
        put("NaN");
        return out;
    }
    if (std::isinf(value)) {
        put(value > 0 ? "Infinity" : "-Infinity");
        return out;
    }
    // Also true of -0, which JavaScript writes without a sign.
    if (value == 0) {
        put("0");
        return out;
    }
    // The shortest digits that read back as the number, then placed as ECMAScript's
    // Number::toString places them.
    char scientific[32];
    const char *end
        = std::to_chars(scientific, scientific + sizeof scientific, std::abs(value), std::chars_format::scientific).ptr;
    const char *e = std::find(static_cast<const char *>(scientific), end, 'e');
    char digits[24];
    int k = 0;
    for (const char *c = scientific; c != e; ++c)
        if (*c != '.')
            digits[k++] = *c;
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is skipped; a minus is left for it to read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    const std::string_view all(digits, static_cast<size_t>(k));
    const int n = exponent + 1; // the decimal point stands after n digits
    if (value < 0)
        put("-");
    // A whole number: 1500 has the digits 15 and n = 4, so two zeros are added.
    if (k <= n && n <= 21) {
        put(all);
        for (int i = k; i < n; ++i)
            put("0");
    } else if (0 < n && n <= 21) {
        // 12.5 has the digits 125 and n = 2, so the point goes after 12.
        put(all.substr(0, static_cast<size_t>(n)));
        put(".");
        put(all.substr(static_cast<size_t>(n)));
    } else if (-6 < n && n <= 0) {
        // 0.00125 has the digits 125 and n = -2, so two zeros follow the point.
        put("0.");
        for (int i = n; i < 0; ++i)
            put("0");
        put(all);
    } else {
        // 1.5e-7 has n = -6 and lands here. The exponent is written anew because to_chars pads it
        // to e-07.
        put(all.substr(0, 1));
        if (k > 1) {
            put(".");
            put(all.substr(1));
        }
        put(n - 1 < 0 ? "e-" : "e+");
        out = std::to_chars(out, out + 8, std::abs(n - 1)).ptr;
    }
    return out;
}

} // namespace cardeon::study
