// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/PastReview.h"

#include <QString>

namespace cardeon::study {

// A review from another program's log, with what the log says of it besides the answer.
struct ImportedReview
{
    PastReview review;
    // The review's own id in the log it came from, made into a UUID, so that the same log
    // imported twice adds nothing the second time; empty: the review gets a new id.
    QString reviewId;
    qint64 timeTakenMs = 0;
};

} // namespace cardeon::study
