// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::study {

// Where a page stands in its study: never graded, in its first steps, scheduled by days, or back
// in short steps after a lapse. The numbers are the ones the review log keeps.
enum class CardPhase
{
    New = 0,
    Learning = 1,
    Review = 2,
    Relearning = 3,
};

} // namespace cardeon::study
