// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonSettings.h"

#include <QString>

#include <cstdint>

namespace cardeon::lesson {

// The two texts of a page a lesson speaks.
enum class PageLanguage
{
    First, // the 1st Language field
    Second, // the 2nd Language field
};

// Everything the lesson runner touches outside itself: the settings in memory, the speech it
// asks for, the page operations, the speech accounting, the report that a lesson is under way
// and the message box. The program implements it over the real subsystems; tests script it. All
// calls happen on the GUI thread, and a call may come back into the runner (a stop from inside a
// message box).
class LessonHost
{
public:
    virtual ~LessonHost() = default;

    virtual const LessonSettings &settings() const = 0;
    // Each of these has been carried out (or refused, as the window refuses it) when it returns.
    // Speaks the current page's text of that language with its own voice.
    virtual void speak(PageLanguage language) = 0;
    // Opens the 2nd-language voice, as a lesson does before its first page.
    virtual void useSecondVoice() = 0;
    // Stops whatever speech plays or is queued.
    virtual void stopSpeech() = 0;
    // The serial of the speak request the last speak call made, 0 when it made none; and the
    // serial up to which every request has ended.
    virtual std::uint64_t lastSpeakRequest() const = 0;
    virtual std::uint64_t completedThrough() const = 0;

    virtual int currentPage() const = 0;
    virtual int pageCount() const = 0;
    virtual bool hiddenShown() const = 0;
    virtual void nextPage() = 0;
    virtual void randomPage() = 0;
    // Shows the given page (0-based); a page the deck does not have is refused.
    virtual void goToPage(int page) = 0;
    virtual void toggleHiddenFields() = 0;

    // A lesson is under way from its first step (true) until it ends (false).
    virtual void setUnderWay(bool underWay) = 0;
    virtual void inform(const QString &text) = 0;
};

} // namespace cardeon::lesson
