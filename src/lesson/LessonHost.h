// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonSettings.h"

#include <QString>

#include <cstdint>

namespace cardeon::lesson {

enum class Lamp
{
    Yellow, // a lesson runs, no sound
    Blue, // no lesson
};

// Everything the lesson runner touches outside itself: the settings in memory, the commands it
// sends to the main window, the page operations, the speech accounting, the lamp and the message
// box. The program implements it over the real subsystems; tests script it. All calls happen on
// the GUI thread, and a call may come back into the runner (a stop from inside a message box).
class LessonHost
{
public:
    virtual ~LessonHost() = default;

    virtual const LessonSettings &settings() const = 0;
    // A synchronous send: the command has been handled when this returns.
    virtual void sendCommand(std::uint16_t id) = 0;
    // The serial of the speak request the last speak command made, 0 when it made none; and the
    // serial up to which every request has ended.
    virtual std::uint64_t lastSpeakRequest() const = 0;
    virtual std::uint64_t completedThrough() const = 0;

    virtual int currentPage() const = 0;
    virtual int pageCount() const = 0;
    virtual bool hiddenShown() const = 0;
    virtual void nextPage() = 0;
    virtual void randomPage() = 0;
    virtual void toggleHiddenFields() = 0;

    virtual void setLamp(Lamp lamp) = 0;
    virtual void inform(const QString &text) = 0;
};

} // namespace cardeon::lesson
