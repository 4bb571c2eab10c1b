// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::deck {

// Which fields a page shows as soon as it is displayed ("DSet0" SubTitle, "DSet1" 1st Language,
// "DSet2" 2nd Language, "DSet3" Memorandum; 1 shown, 0 hidden until revealed) and whether the
// data file's first line names the fields ("DTitle"). Values in memory, the settings table's
// defaults until read; a value missing from the store leaves the one in memory.
struct DisplaySettings
{
    DisplaySettings();

    std::array<std::int32_t, 4> shown {};
    std::int32_t headerRow = 0;

    bool fieldShown(int field) const { return shown[static_cast<std::size_t>(field)] != 0; }
    void read(const shell::SettingsStore &store);
    void write(shell::SettingsStore &store) const;
};

} // namespace cardeon::deck
