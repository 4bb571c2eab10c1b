// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/FuzzSeed.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace cardeon::study {

namespace {

constexpr double twoToMinus32 = 2.3283064365386963e-10;

// JavaScript's ToUint32 of a non-negative finite number.
std::uint32_t toUint32(double value) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)); }

class Mash
{
public:
    double operator()(const std::string &data)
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

} // namespace

std::string FuzzSeed::text(std::int64_t timeMs, int reps, double difficultyTimesStability)
{
    return std::to_string(timeMs) + '_' + std::to_string(reps) + '_' + javaScriptNumber(difficultyTimesStability);
}

double FuzzSeed::firstDraw(const std::string &seed)
{
    // The generator's first number depends on its first state word alone; the other two
    // words' mashes still run, for the state they leave.
    Mash mash;
    double s0 = mash(" ");
    mash(" ");
    mash(" ");
    s0 -= mash(seed);
    if (s0 < 0)
        s0 += 1;
    const double c = 1;
    const double t = 2091639 * s0 + c * twoToMinus32;
    return t - std::trunc(t);
}

std::string FuzzSeed::javaScriptNumber(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";
    // The shortest digits that read back as the number, then placed as ECMAScript's
    // Number::toString places them.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1); // the decimal point
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the decimal point stands after n digits
    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits + std::string(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<size_t>(n)) + '.' + digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(static_cast<size_t>(-n), '0') + digits;
    } else {
        const int shown = n - 1;
        out += digits.substr(0, 1);
        if (k > 1)
            out += '.' + digits.substr(1);
        out += 'e';
        out += shown < 0 ? '-' : '+';
        out += std::to_string(std::abs(shown));
    }
    return out;
}

} // namespace cardeon::study
