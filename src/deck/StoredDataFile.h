// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::deck {

// The data file the program opens at start, as the settings store keeps it: its path
// ("DataFile", empty when none is stored) and its delimiter ("SKugiri": 44 comma, anything else
// tab), with the settings table's defaults.
struct StoredDataFile
{
    QString path;
    char delimiter = ',';

    static StoredDataFile read(const shell::SettingsStore &store);
    static void writeDelimiter(shell::SettingsStore &store, char delimiter);
};

} // namespace cardeon::deck
