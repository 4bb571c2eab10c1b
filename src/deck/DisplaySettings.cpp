// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DisplaySettings.h"

#include "shell/SettingsStore.h"

namespace cardeon::deck {

namespace {
QString shownName(std::size_t field) { return QStringLiteral("DSet%1").arg(field); }
} // namespace

void DisplaySettings::read(const shell::SettingsStore &store)
{
    for (std::size_t field = 0; field < shown.size(); ++field)
        store.readDword(shownName(field), shown[field]);
    store.readDword(QStringLiteral("DTitle"), headerRow);
}

void DisplaySettings::write(shell::SettingsStore &store) const
{
    for (std::size_t field = 0; field < shown.size(); ++field)
        store.writeDword(shownName(field), shown[field]);
    store.writeDword(QStringLiteral("DTitle"), headerRow);
}

} // namespace cardeon::deck
