// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/LessonClock.h"

#include <functional>
#include <optional>

namespace cardeon::lessonexport {

// Lesson time that passes only when told: the lesson written to a file runs the same runner as
// the window's, but jumps from one wake to the next instead of waiting for it.
class VirtualLessonClock final : public lesson::LessonClock
{
public:
    Time now() const override { return m_now; }
    void wakeAt(Time at, std::function<void()> wake) override;
    void cancelWake() override;

    // When the pending wake is due; empty when none is.
    std::optional<Time> nextWake() const;
    // Moves time on to the pending wake and calls it.
    void fireWake();
    // Moves time on (never back) without waking anybody.
    void advanceTo(Time at);

private:
    Time m_now {};
    Time m_wakeAt {};
    std::function<void()> m_wake;
};

} // namespace cardeon::lessonexport
