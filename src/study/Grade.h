// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::study {

// The learner's answer to a page, in the numbers the review log keeps.
enum class Grade
{
    Again = 1,
    Hard = 2,
    Good = 3,
    Easy = 4,
};

} // namespace cardeon::study
