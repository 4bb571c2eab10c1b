// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardState.h"
#include "study/Grade.h"
#include "study/PageKey.h"

#include <QString>

namespace cardeon::study {

// One row of the review log: a grade given to a page, with the state it moved the page between.
struct ReviewRecord
{
    QString reviewId; // a UUID of its own, so logs of two machines merge by union
    PageKey key;
    QString title;
    Instant time;
    Grade grade = Grade::Good;
    qint64 timeTakenMs = 0;
    CardState before;
    CardState after;
    QString deviceId;
};

// A studied page as the card cache keeps it.
struct StoredCard
{
    QString title;
    CardState state;
    Instant firstReview;
};

} // namespace cardeon::study
