// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::recording {

// The stored values of shadowing, within their limits: how long a take may run past the model's
// length, how many takes each deck keeps, and whether a take grades the page's study.
struct ShadowingSettings
{
    int marginMilliseconds = 2000;
    int takesPerDeck = 200;
    bool gradesStudy = false;

    static constexpr int MarginLimits[2] = { 500, 10000 };
    static constexpr int TakesLimits[2] = { 1, 10000 };

    static ShadowingSettings read(const shell::SettingsStore &settings);
};

} // namespace cardeon::recording
