// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

namespace cardeon::study {

// How the scheduler spaces reviews. The defaults are the published FSRS-6 ones.
struct SchedulerSettings
{
    static constexpr double minimumRetention = 0.70;
    static constexpr double maximumRetention = 0.97;
    static constexpr double defaultRetention = 0.90;

    double desiredRetention = defaultRetention; // clamped into minimumRetention … maximumRetention
    int maximumIntervalDays = 36500;
    bool fuzz = true; // spread intervals of 3 days and more, as the reference scheduler does
    std::vector<int> learningStepsMinutes { 1, 10 };
    std::vector<int> relearningStepsMinutes { 10 };
};

} // namespace cardeon::study
