// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonClock.h"

#include <QList>

#include <functional>
#include <map>

namespace cardeon::test {

// Time that moves only when a test says so. Besides the runner's one wake it keeps events of the
// test's own (the end of scripted speech), and it can deliver each wake late, as a busy event
// loop would.
class FakeLessonClock : public lesson::LessonClock
{
public:
    using Ms = std::chrono::milliseconds;

    Time now() const override { return m_now; }
    void wakeAt(Time at, std::function<void()> wake) override
    {
        m_wakeAt = std::max(at, m_now) + lateness;
        m_wake = std::move(wake);
    }
    void cancelWake() override { m_wake = nullptr; }

    void callAt(Time at, std::function<void()> event) { m_events.emplace(at, std::move(event)); }
    bool wakePending() const { return static_cast<bool>(m_wake); }

    // Runs every wake and event due up to the given time, in time order, then stands there.
    void advanceTo(Time end)
    {
        for (;;) {
            const bool wakeDue = m_wake && m_wakeAt <= end;
            const bool eventDue = !m_events.empty() && m_events.begin()->first <= end;
            if (!wakeDue && !eventDue)
                break;
            if (wakeDue && (!eventDue || m_wakeAt <= m_events.begin()->first)) {
                m_now = m_wakeAt;
                wakeTimes.append(m_now);
                auto wake = std::move(m_wake);
                m_wake = nullptr;
                wake();
            } else {
                auto node = m_events.extract(m_events.begin());
                m_now = node.key();
                node.mapped()();
            }
        }
        m_now = end;
    }
    void advanceBy(Time span) { advanceTo(m_now + span); }
    // Delivers only the runner's pending wake, as one turn of an event loop would.
    bool deliverWake()
    {
        if (!m_wake)
            return false;
        m_now = std::max(m_now, m_wakeAt);
        wakeTimes.append(m_now);
        auto wake = std::move(m_wake);
        m_wake = nullptr;
        wake();
        return true;
    }
    qint64 nowMs() const { return std::chrono::duration_cast<Ms>(m_now).count(); }

    Time lateness {};
    QList<Time> wakeTimes; // when each wake of the runner was delivered

private:
    Time m_now {};
    Time m_wakeAt {};
    std::function<void()> m_wake;
    std::multimap<Time, std::function<void()>> m_events;
};

} // namespace cardeon::test
