// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DisplaySettings.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

namespace cardeon::deck {

// Copies the display switches between memory and the settings store, slot by slot against the
// settings table's fieldShown entries. The constructor puts the table's defaults in place first,
// which is what lets read() run against a store that holds only some of the values.
DisplaySettings::DisplaySettings()
    : headerRow(shell::setting::headerRow.dwordDefault)
{
    for (std::size_t field = 0; field < shown.size(); ++field)
        shown[field] = shell::setting::fieldShown[field].dwordDefault;
}

void DisplaySettings::read(const shell::SettingsStore &store)
{
    for (std::size_t field = 0; field < shown.size(); ++field)
        store.readDword(shell::setting::fieldShown[field], shown[field]);
    store.readDword(shell::setting::headerRow, headerRow);
}

void DisplaySettings::write(shell::SettingsStore &store) const
{
    for (std::size_t field = 0; field < shown.size(); ++field)
        store.writeDword(shell::setting::fieldShown[field], shown[field]);
    store.writeDword(shell::setting::headerRow, headerRow);
}

} // namespace cardeon::deck
