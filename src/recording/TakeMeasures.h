// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeResult.h"

namespace cardeon::recording {

// How a take compares with the model, for every language: how long after the model the learner
// began, how fast they spoke against it, and whether the take is loud enough and not clipped.
struct TakeMeasures
{
    enum class Loudness
    {
        Good,
        TooQuiet,
        Clipped,
    };
    bool heardSpeech = false;
    int onsetMilliseconds = 0; // from the opening of the source (the end of the model)
    int speechMilliseconds = 0;
    double unitsPerSecond = 0; // syllables (English) or characters a second
    double modelUnitsPerSecond = 0;
    double rateAgainstModel = 0; // the take's rate over the model's; 0 when either is unknown
    double levelDecibels = -120; // the speech's RMS level, dB full scale
    Loudness loudness = Loudness::Good;

    // Below this level the recognizer and a listener lose words (about -35 dBFS).
    static constexpr double QuietDecibels = -35.0;
    // More samples at full scale than this share of the speech is audible clipping.
    static constexpr double ClippedShare = 0.0005;

    // units: how many syllables or characters the phrase is said in; modelSpeechMilliseconds:
    // how long the model's speech lasted.
    static TakeMeasures of(const TakeResult &take, int units, int modelSpeechMilliseconds);
    // How long the speech in these samples lasts, from its first to its last sounding step.
    static int speechMillisecondsOf(const TakeSamples &samples);
};

} // namespace cardeon::recording
