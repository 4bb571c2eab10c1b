// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyDay.h"

#include <QTime>

namespace cardeon::study {

// Shifts local time back four hours to pick the date, so 02:00 on the 5th gives 04:00 on the 4th.
Instant StudyDay::start(Instant at, int daysFrom)
{
    const QDateTime local = toDateTime(at).toLocalTime().addSecs(qint64 { -startHour } * 3600);
    return toInstant(QDateTime(local.date().addDays(daysFrom), QTime(startHour, 0), Qt::LocalTime));
}

} // namespace cardeon::study
