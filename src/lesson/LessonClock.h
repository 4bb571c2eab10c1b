// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>

namespace cardeon::lesson {

// Time as the lesson runner sees it: a monotonic now and one pending wake-up. The program uses
// the event loop's timers; tests and benchmarks put their own time behind it.
class LessonClock
{
public:
    using Time = std::chrono::nanoseconds; // since the clock's own start

    virtual ~LessonClock() = default;
    virtual Time now() const = 0;
    // Calls wake once, at the given time or as soon after as the clock can; replaces any wake
    // still pending. A time already past wakes at the next chance, never from inside this call.
    virtual void wakeAt(Time at, std::function<void()> wake) = 0;
    virtual void cancelWake() = 0;
};

} // namespace cardeon::lesson
