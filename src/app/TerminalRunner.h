// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace cardeon::app {

// A run that answers on the terminal and opens no window (--help, --version, a refused line, a
// lesson written to a file): the interface language is put in place as the window would have it
// (the stored choice, else the locale) before the line is read, so every text printed is in it.
// Needs a QCoreApplication.
class TerminalRunner
{
public:
    // The exit code of the process.
    static int run(const QStringList &arguments);
};

} // namespace cardeon::app
