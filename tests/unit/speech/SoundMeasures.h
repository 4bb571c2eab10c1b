// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Measures of 16-bit mono sound, wherever it comes from (a device's monitor, a render).
namespace SoundMeasures {

inline double rms(const std::vector<std::int16_t> &samples, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

// The median fundamental frequency (50 to 500 Hz) of the loud stretches, by autocorrelation.
// The shortest lag that correlates nearly as well as the best one is the period: its multiples
// correlate as well, and would halve the frequency.
inline double medianPitchHz(const std::vector<std::int16_t> &samples, int rate, double loudRms)
{
    const std::size_t frame = std::size_t(rate) / 20;
    const std::size_t shortest = std::size_t(rate) / 500;
    const std::size_t longest = std::size_t(rate) / 50;
    std::vector<double> found;
    std::vector<double> correlation(longest + 1);
    for (std::size_t i = 0; i + frame + longest <= samples.size(); i += frame / 2) {
        if (rms(samples, i, frame) < loudRms)
            continue;
        double best = 0;
        for (std::size_t lag = shortest; lag <= longest; ++lag) {
            double sum = 0, a = 0, b = 0;
            for (std::size_t k = 0; k < frame; ++k) {
                sum += double(samples[i + k]) * samples[i + k + lag];
                a += double(samples[i + k]) * samples[i + k];
                b += double(samples[i + k + lag]) * samples[i + k + lag];
            }
            correlation[lag] = sum / std::sqrt(a * b + 1);
            best = std::max(best, correlation[lag]);
        }
        if (best < 0.6)
            continue;
        for (std::size_t lag = shortest + 1; lag < longest; ++lag) {
            const bool peak = correlation[lag] >= correlation[lag - 1] && correlation[lag] >= correlation[lag + 1];
            if (peak && correlation[lag] >= 0.9 * best) {
                found.push_back(double(rate) / double(lag));
                break;
            }
        }
    }
    if (found.empty())
        return 0;
    std::nth_element(found.begin(), found.begin() + std::ptrdiff_t(found.size() / 2), found.end());
    return found[found.size() / 2];
}

// Whether each whole window of the sound, one after the other, is louder than loudRms.
inline std::vector<bool> loudWindows(const std::vector<std::int16_t> &samples, std::size_t window, double loudRms)
{
    std::vector<bool> loud;
    for (std::size_t i = 0; i + window <= samples.size(); i += window)
        loud.push_back(rms(samples, i, window) > loudRms);
    return loud;
}

// The longest run of quiet windows between the first and the last loud one, in milliseconds.
inline int longestInnerQuietMilliseconds(const std::vector<bool> &loud, int windowMilliseconds)
{
    const auto first = std::find(loud.begin(), loud.end(), true);
    const auto last = std::find(loud.rbegin(), loud.rend(), true).base();
    int longest = 0;
    int run = 0;
    for (auto it = first; it < last; ++it) {
        run = *it ? 0 : run + windowMilliseconds;
        longest = std::max(longest, run);
    }
    return longest;
}

// The longest run of quiet 5 ms windows between the first and the last loud one, in milliseconds.
inline int longestInnerSilenceMilliseconds(const std::vector<std::int16_t> &samples, int rate, double loudRms)
{
    return longestInnerQuietMilliseconds(loudWindows(samples, std::size_t(rate) / 200, loudRms), 5);
}

} // namespace SoundMeasures
