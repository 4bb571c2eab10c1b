// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/ShadowingSettings.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <algorithm>
#include <cstdint>

namespace cardeon::recording {

namespace {

// The limits apply after the read, to a stored value and a default alike: a stored margin of 100
// comes back as 500.
int readClamped(
    const shell::SettingsStore &settings, const shell::SettingDefinition &definition, const int (&limits)[2])
{
    std::int32_t value = definition.dwordDefault;
    settings.readDword(definition, value);
    return std::clamp(int(value), limits[0], limits[1]);
}

} // namespace

ShadowingSettings ShadowingSettings::read(const shell::SettingsStore &settings)
{
    std::int32_t grades = shell::setting::shadowingGrades.dwordDefault;
    settings.readDword(shell::setting::shadowingGrades, grades);
    // The values must follow the order of the struct's fields, as two of them are plain ints. Any
    // grades value other than zero means true.
    return { readClamped(settings, shell::setting::shadowingMargin, MarginLimits),
        readClamped(settings, shell::setting::takesPerDeck, TakesLimits), grades != 0 };
}

} // namespace cardeon::recording
