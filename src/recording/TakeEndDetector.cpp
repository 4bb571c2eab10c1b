// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/TakeEndDetector.h"

#include <algorithm>
#include <cmath>

namespace cardeon::recording {

namespace {

// Quiet kept before and after the speech, so the first and last sounds are not cut.
constexpr std::int64_t MarginFrames = TakeSampleRate / 10;
// How far above the quietest step speech stands.
constexpr double SpeechOverQuiet = 4.0;
// A step this loud is speech whatever came before it (about -30 dBFS), so a take that starts
// with speech at once is heard as speech.
constexpr double LoudSpeechRms = 1000.0;
constexpr std::int64_t SilenceSteps = TakeEndDetector::SilenceAfterSpeechMilliseconds / LevelStepMilliseconds;

} // namespace

TakeEndDetector::TakeEndDetector(std::int64_t maximumFrames)
    : m_maximumFrames(std::max<std::int64_t>(maximumFrames, 1))
{
}

bool TakeEndDetector::feed(const std::int16_t *samples, std::size_t count)
{
    for (std::size_t i = 0; i < count && !m_ended; ++i) {
        const double sample = samples[i];
        m_stepSquares += sample * sample;
        ++m_stepFrames;
        ++m_frames;
        if (m_stepFrames == LevelStepFrames)
            endStep();
        if (m_frames >= m_maximumFrames)
            m_ended = true;
    }
    return m_ended;
}

void TakeEndDetector::endStep()
{
    const double rms = std::sqrt(m_stepSquares / m_stepFrames);
    m_stepSquares = 0;
    m_stepFrames = 0;
    if (m_quietestRms < 0 || rms < m_quietestRms)
        m_quietestRms = rms;
    const bool speech = rms >= LoudSpeechRms || (rms >= SpeechFloorRms && rms >= m_quietestRms * SpeechOverQuiet);
    if (speech) {
        if (m_firstSpeechStep < 0)
            m_firstSpeechStep = m_step;
        m_lastSpeechStep = m_step;
    } else if (m_lastSpeechStep >= 0 && m_step - m_lastSpeechStep >= SilenceSteps) {
        m_ended = true;
    }
    ++m_step;
}

std::int64_t TakeEndDetector::speechStartFrame() const
{
    return m_firstSpeechStep < 0 ? -1 : m_firstSpeechStep * LevelStepFrames;
}

std::int64_t TakeEndDetector::speechEndFrame() const
{
    return m_lastSpeechStep < 0 ? -1 : (m_lastSpeechStep + 1) * LevelStepFrames;
}

std::int64_t TakeEndDetector::keepFromFrame() const
{
    return m_firstSpeechStep < 0 ? 0 : std::max<std::int64_t>(0, speechStartFrame() - MarginFrames);
}

std::int64_t TakeEndDetector::keepToFrame() const
{
    return m_lastSpeechStep < 0 ? m_frames : std::min(m_frames, speechEndFrame() + MarginFrames);
}

} // namespace cardeon::recording
