// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardPhase.h"
#include "study/Instant.h"

#include <optional>

namespace cardeon::study {

// What the scheduler knows of one page's memory after its reviews so far. A page never graded
// is a default CardState.
struct CardState
{
    CardPhase phase = CardPhase::New;
    Instant due {};
    double stability = 0; // days until recall falls to 90 %
    double difficulty = 0; // 1 to 10; 0 while new
    int elapsedDays = 0; // whole days between the last two reviews
    int scheduledDays = 0; // days from the last review to due; 0 in short steps
    int learningStep = 0; // index into the learning or relearning steps
    int reps = 0;
    int lapses = 0;
    std::optional<Instant> lastReview;

    bool operator==(const CardState &) const = default;
};

} // namespace cardeon::study
