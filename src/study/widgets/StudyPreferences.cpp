// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StudyPreferences.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <algorithm>

namespace cardeon::study {

namespace setting = shell::setting;

// Starts the three study choices from the settings' defaults and moves them to and from the store.
// Reading brings each value into its range, while writing passes the fields on as they stand.
StudyPreferences::StudyPreferences()
    : retentionPercent(setting::studyRetention.dwordDefault)
    , newPerDay(setting::studyNewPerDay.dwordDefault)
    , gradeWaitSeconds(setting::studyGradeWait.dwordDefault)
{
}

void StudyPreferences::read(const shell::SettingsStore &store)
{
    // Each read starts from the field's present value, so a read that leaves value alone keeps the
    // choice.
    std::int32_t value = retentionPercent;
    store.readDword(setting::studyRetention, value);
    // A stored 50 becomes 70 and a stored 120 becomes 97.
    retentionPercent = std::clamp(int(value), minimumRetentionPercent, maximumRetentionPercent);
    value = newPerDay;
    store.readDword(setting::studyNewPerDay, value);
    newPerDay = std::clamp(int(value), 0, maximumNewPerDay);
    value = gradeWaitSeconds;
    store.readDword(setting::studyGradeWait, value);
    gradeWaitSeconds = std::clamp(int(value), 0, maximumGradeWaitSeconds);
}

void StudyPreferences::write(shell::SettingsStore &store) const
{
    store.writeDword(setting::studyRetention, retentionPercent);
    store.writeDword(setting::studyNewPerDay, newPerDay);
    store.writeDword(setting::studyGradeWait, gradeWaitSeconds);
}

} // namespace cardeon::study
