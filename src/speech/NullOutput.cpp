// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/NullOutput.h"

#include <algorithm>

namespace cardeon::speech {

// Counts frames against the steady clock instead of playing them: the heard position grows at
// SampleRate while not paused and stops at the end of what was appended. Methods that use the
// heard position or change the end or the pause call advance first, under the mutex, so the time
// gone by is settled under the old state.
NullOutput::NullOutput()
    : m_lastAdvance(Clock::now())
{
}

void NullOutput::advance()
{
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - m_lastAdvance).count();
    // Moves on during a pause too, or the paused time would count as played after resuming.
    m_lastAdvance = now;
    if (!m_paused)
        m_heard = std::min(double(m_end), m_heard + elapsed * SampleRate);
}

void NullOutput::append(const std::int16_t *, std::size_t count)
{
    const std::lock_guard lock(m_mutex);
    advance();
    m_end += static_cast<std::int64_t>(count);
}

std::int64_t NullOutput::endFrame()
{
    const std::lock_guard lock(m_mutex);
    return m_end;
}

std::int64_t NullOutput::heardFrame()
{
    const std::lock_guard lock(m_mutex);
    advance();
    return static_cast<std::int64_t>(m_heard);
}

void NullOutput::setPaused(bool paused)
{
    const std::lock_guard lock(m_mutex);
    advance();
    m_paused = paused;
}

void NullOutput::drop()
{
    const std::lock_guard lock(m_mutex);
    advance();
    m_paused = false;
    m_end = static_cast<std::int64_t>(m_heard);
    m_heard = double(m_end);
}

} // namespace cardeon::speech
