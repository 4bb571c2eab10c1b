// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/Instant.h"

namespace cardeon::study {

// The learner's study day: a local calendar day that begins at 4 a.m., so a session past
// midnight still counts for the evening it began in.
class StudyDay
{
public:
    static constexpr int startHour = 4;
    // The start of the study day that holds the moment, moved by whole days (-1: the day before).
    static Instant start(Instant at, int daysFrom = 0);
};

} // namespace cardeon::study
