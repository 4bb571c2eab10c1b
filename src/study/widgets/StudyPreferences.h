// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <chrono>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::study {

// The learner's study choices as the settings keep them: the recall wanted at a review, how many
// new pages a day are introduced, and how long a review lesson waits for a grade. A stored value
// out of range is brought into it when read.
struct StudyPreferences
{
    static constexpr int minimumRetentionPercent = 70;
    static constexpr int maximumRetentionPercent = 97;
    static constexpr int maximumNewPerDay = 9999;
    static constexpr int maximumGradeWaitSeconds = 60;

    StudyPreferences();

    int retentionPercent;
    int newPerDay;
    int gradeWaitSeconds;

    void read(const shell::SettingsStore &store);
    void write(shell::SettingsStore &store) const;

    double desiredRetention() const { return retentionPercent / 100.0; }
    std::chrono::milliseconds gradeWait() const { return std::chrono::seconds(gradeWaitSeconds); }

    friend bool operator==(const StudyPreferences &, const StudyPreferences &) = default;
};

} // namespace cardeon::study
