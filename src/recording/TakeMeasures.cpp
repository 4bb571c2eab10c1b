// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/TakeMeasures.h"

#include "recording/TakeEndDetector.h"

#include <cmath>
#include <cstdlib>

namespace cardeon::recording {

namespace {

// Turns a finished take into figures to set against the model: onset, speaking rate, level and a
// verdict on loudness. The frame positions come from the take itself, while speechMillisecondsOf
// runs a fresh TakeEndDetector over bare samples to find them. A take without speech stops early,
// reported as too quiet with the other figures at their defaults.
constexpr int FullScale = 32767;
constexpr int ClipLevel = 32000;

int millisecondsOf(std::int64_t frames) { return int(frames * 1000 / TakeSampleRate); }

} // namespace

int TakeMeasures::speechMillisecondsOf(const TakeSamples &samples)
{
    // One frame more than there are samples, so the time limit is not reached while they are fed.
    TakeEndDetector detector(std::int64_t(samples.size()) + 1);
    detector.feed(samples.data(), samples.size());
    if (!detector.heardSpeech())
        return 0;
    return millisecondsOf(detector.speechEndFrame() - detector.speechStartFrame());
}

TakeMeasures TakeMeasures::of(const TakeResult &take, int units, int modelSpeechMilliseconds)
{
    TakeMeasures m;
    m.heardSpeech = take.heardSpeech && take.speechStartFrame >= 0;
    if (!m.heardSpeech) {
        m.loudness = Loudness::TooQuiet;
        return m;
    }
    m.onsetMilliseconds = millisecondsOf(take.speechStartFrame);
    m.speechMilliseconds = millisecondsOf(take.speechEndFrame - take.speechStartFrame);
    // 12 units in 3000 ms are 4 a second; against a model of 2400 ms, at 5 a second, the rate is
    // 0.8.
    if (m.speechMilliseconds > 0)
        m.unitsPerSecond = units * 1000.0 / m.speechMilliseconds;
    if (modelSpeechMilliseconds > 0)
        m.modelUnitsPerSecond = units * 1000.0 / modelSpeechMilliseconds;
    if (m.unitsPerSecond > 0 && m.modelUnitsPerSecond > 0)
        m.rateAgainstModel = m.unitsPerSecond / m.modelUnitsPerSecond;

    const auto from = std::size_t(std::max<std::int64_t>(0, take.speechStartFrame));
    const auto to = std::min(take.samples.size(), std::size_t(std::max<std::int64_t>(0, take.speechEndFrame)));
    double squares = 0;
    std::size_t clipped = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s = take.samples[i];
        squares += s * s;
        if (std::abs(int(take.samples[i])) >= ClipLevel)
            ++clipped;
    }
    // An empty range counts as one sample, which avoids dividing by zero and gives -120 dB.
    const std::size_t count = to > from ? to - from : 1;
    const double rms = std::sqrt(squares / double(count));
    m.levelDecibels = rms > 0 ? 20.0 * std::log10(rms / FullScale) : -120.0;
    // Clipping is judged before quietness. One second of speech has 16000 samples, so 8 clipped
    // ones still pass and 9 do not.
    if (double(clipped) / double(count) > ClippedShare)
        m.loudness = Loudness::Clipped;
    else if (m.levelDecibels < QuietDecibels)
        m.loudness = Loudness::TooQuiet;
    return m;
}

} // namespace cardeon::recording
