// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeSound.h"

#include <cstddef>
#include <cstdint>

namespace cardeon::recording {

// Follows a take as it is recorded, in steps of LevelStepMilliseconds: where speech starts and
// last sounded, and when the take is over (the time allowed has run out, or the learner has been
// quiet for SilenceAfterSpeech after saying something). Speech is a step whose level stands
// clearly above the quietest steps heard so far and above an absolute floor, so a noisy room
// does not count as speaking and a quiet one does not make breathing speech.
class TakeEndDetector
{
public:
    static constexpr int SilenceAfterSpeechMilliseconds = 800;
    // The level under which nothing counts as speech (about -46 dBFS).
    static constexpr double SpeechFloorRms = 160.0;

    explicit TakeEndDetector(std::int64_t maximumFrames);

    // Takes the next samples; answers whether the take is over.
    bool feed(const std::int16_t *samples, std::size_t count);
    bool ended() const { return m_ended; }
    bool heardSpeech() const { return m_firstSpeechStep >= 0; }
    // In frames from the start of the take; -1 when no speech was heard.
    std::int64_t speechStartFrame() const;
    std::int64_t speechEndFrame() const;
    std::int64_t framesSeen() const { return m_frames; }
    // The part of the take worth keeping: the speech with a little quiet around it.
    std::int64_t keepFromFrame() const;
    std::int64_t keepToFrame() const;

private:
    void endStep();

    std::int64_t m_maximumFrames;
    std::int64_t m_frames = 0;
    double m_stepSquares = 0;
    int m_stepFrames = 0;
    std::int64_t m_step = 0;
    double m_quietestRms = -1;
    std::int64_t m_firstSpeechStep = -1;
    std::int64_t m_lastSpeechStep = -1;
    bool m_ended = false;
};

} // namespace cardeon::recording
