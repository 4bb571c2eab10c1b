// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonClock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace cardeon::lesson {

// The lesson clock of the program: the monotonic clock and one precise single-shot timer of the
// thread's event loop (the GUI thread's), so every wake runs on that thread.
class TimerLessonClock : public QObject, public LessonClock
{
    Q_OBJECT
public:
    explicit TimerLessonClock(QObject *parent = nullptr);

    Time now() const override;
    void wakeAt(Time at, std::function<void()> wake) override;
    void cancelWake() override;

private:
    void fire();

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    std::function<void()> m_wake;
};

} // namespace cardeon::lesson
