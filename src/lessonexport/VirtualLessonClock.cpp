// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/VirtualLessonClock.h"

#include <utility>

namespace cardeon::lessonexport {

void VirtualLessonClock::wakeAt(Time at, std::function<void()> wake)
{
    m_wakeAt = at < m_now ? m_now : at;
    m_wake = std::move(wake);
}

void VirtualLessonClock::cancelWake() { m_wake = nullptr; }

std::optional<VirtualLessonClock::Time> VirtualLessonClock::nextWake() const
{
    if (!m_wake)
        return std::nullopt;
    return m_wakeAt;
}

void VirtualLessonClock::fireWake()
{
    if (!m_wake)
        return;
    advanceTo(m_wakeAt);
    // The wake may set the next one: take this one out first.
    auto wake = std::exchange(m_wake, nullptr);
    wake();
}

void VirtualLessonClock::advanceTo(Time at)
{
    if (at > m_now)
        m_now = at;
}

} // namespace cardeon::lessonexport
