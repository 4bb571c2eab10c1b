// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/Grade.h"
#include "study/Instant.h"

namespace cardeon::study {

// One review of a page as a log from elsewhere holds it: when, and the answer.
struct PastReview
{
    Instant time;
    Grade grade = Grade::Good;
};

} // namespace cardeon::study
