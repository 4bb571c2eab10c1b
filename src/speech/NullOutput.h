// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/AudioOutput.h"

#include <chrono>
#include <mutex>

namespace cardeon::speech {

// A silent output that takes its sound at real-time speed, so that speech, lessons and the mouth
// keep their timing when no sound server answers.
class NullOutput final : public AudioOutput
{
public:
    NullOutput();

    void append(const std::int16_t *samples, std::size_t count) override;
    std::int64_t endFrame() override;
    std::int64_t heardFrame() override;
    std::int64_t drainedFrame() override { return heardFrame(); }
    void requestDrain() override { }
    void setPaused(bool paused) override;
    void drop() override;
    bool failed() override { return false; }

private:
    using Clock = std::chrono::steady_clock;
    void advance();

    std::mutex m_mutex;
    Clock::time_point m_lastAdvance;
    double m_heard = 0;
    std::int64_t m_end = 0;
    bool m_paused = false;
};

} // namespace cardeon::speech
