// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/Instant.h"
#include "study/StudyResults.h"

#include <QCoreApplication>
#include <QString>

namespace cardeon::study {

// The status bar's study texts in the interface's language: what the deck has due, and when a
// page just graded comes back.
class StudyStatusText
{
    Q_DECLARE_TR_FUNCTIONS(StudyStatusText)

public:
    static QString summary(const StudySummary &summary);
    // The next due in local time: the time when it is later today, else the date.
    static QString nextDue(Instant due, Instant now);
    // The next due and what is to do today, as the status bar's part has room for them after a
    // grade; and the same with the pages learned, for its tip and a screen reader.
    static QString afterGrade(const StudySummary &summary, Instant due, Instant now);
    static QString afterGradeInFull(const StudySummary &summary, Instant due, Instant now);
    static QString nothingDue();
};

} // namespace cardeon::study
