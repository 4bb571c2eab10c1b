// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::app {

// `cardeon --import FILE [--out DECK.csv]`: makes a new deck of another program's package or
// text file, each note type mapped as it was last time (else by default), and replays the
// review history into the study database. Exit codes: 0 imported, 1 not (the reason is on
// standard error).
class ImportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ImportCommand)
public:
    static int run(const QString &source, const QString &target, const shell::SettingsStore &settings);
};

} // namespace cardeon::app
