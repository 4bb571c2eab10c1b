// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StudyStatusText.h"

namespace cardeon::study {

QString StudyStatusText::summary(const StudySummary &summary)
{
    return tr("復習 %1・新規 %2・習得 %3").arg(summary.dueNow).arg(summary.newToday).arg(summary.learned);
}

QString StudyStatusText::nextDue(Instant due, Instant now)
{
    const QDateTime at = toDateTime(due).toLocalTime();
    const QDate today = toDateTime(now).toLocalTime().date();
    // Short enough for the status bar's part: the time, the day, or the day with its year when it
    // is half a year off or more.
    constexpr qint64 halfYear = 183;
    QString when;
    if (at.date() == today)
        when = at.toString(QStringLiteral("H:mm"));
    else if (today.daysTo(at.date()) < halfYear)
        when = at.toString(QStringLiteral("M/d"));
    else
        when = at.toString(QStringLiteral("yyyy/M/d"));
    return tr("次回 %1").arg(when);
}

QString StudyStatusText::afterGrade(const StudySummary &summary, Instant due, Instant now)
{
    return tr("%1・復習 %2・新規 %3").arg(nextDue(due, now)).arg(summary.dueNow).arg(summary.newToday);
}

QString StudyStatusText::afterGradeInFull(const StudySummary &summary, Instant due, Instant now)
{
    return tr("%1・%2").arg(nextDue(due, now), StudyStatusText::summary(summary));
}

QString StudyStatusText::nothingDue() { return tr("今日の復習は終わりました"); }

} // namespace cardeon::study
