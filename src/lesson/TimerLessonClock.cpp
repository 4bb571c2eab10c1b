// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/TimerLessonClock.h"

#include <algorithm>

namespace cardeon::lesson {

TimerLessonClock::TimerLessonClock(QObject *parent)
    : QObject(parent)
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimerLessonClock::fire);
}

LessonClock::Time TimerLessonClock::now() const { return Time(m_elapsed.nsecsElapsed()); }

void TimerLessonClock::wakeAt(Time at, std::function<void()> wake)
{
    m_wake = std::move(wake);
    // Round up: a timer that fires early only costs one more wait, never an early end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::max(at - now(), Time::zero()));
    m_timer.start(left);
}

void TimerLessonClock::cancelWake()
{
    m_timer.stop();
    m_wake = nullptr;
}

void TimerLessonClock::fire()
{
    // Take the wake first: it usually asks for the next one.
    auto wake = std::move(m_wake);
    m_wake = nullptr;
    if (wake)
        wake();
}

} // namespace cardeon::lesson
