// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace cardeon::uninstall {

// The names the install step gives to what it writes, and so what the uninstaller removes. The
// install step (cmake/Install.cmake) uses the same names; keep the two in step.
struct InstallLayout
{
    // Files of the program folder, in the order they are removed. The sample deck (the user may
    // have written phrases into it) and the uninstaller itself stay, as does the folder.
    static QStringList programFiles();

    static QString desktopShortcut(); // in the user's desktop folder
    static QString menuFolder(); // in $XDG_DATA_HOME/applications
    static QString menuEntry(); // in the menu folder
    static QString metainfoFile(); // in $XDG_DATA_HOME/metainfo
    static QString entryFolder(); // in $XDG_DATA_HOME
    static QString entryFile(); // in the entry folder
    static QString entryKey(); // the line naming the program folder
    static QString fileKey(); // a line naming one installed file with its SHA-256
};

} // namespace cardeon::uninstall
