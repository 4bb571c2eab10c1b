// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/InstallLayout.h"

namespace cardeon::uninstall {

// Supplies the fixed names under which the uninstaller looks for installed files, folders and
// entry lines. The program file list serves twice there: it limits which recorded names may be
// removed, and it is checked afterwards for what is left, in this order.
QStringList InstallLayout::programFiles()
{
    return {
        QStringLiteral("cardeon"),
        QStringLiteral("readme.txt"),
        QStringLiteral("how.html"),
        QStringLiteral("how_en.html"),
        QStringLiteral("history.txt"),
        QStringLiteral("index.html"),
        QStringLiteral("cardeon.svg"),
        QStringLiteral("copyright"),
        QStringLiteral("LICENSE"),
    };
}

QString InstallLayout::desktopShortcut() { return QStringLiteral("cardeon.desktop"); }

QString InstallLayout::menuFolder() { return QStringLiteral("cardeon"); }

QString InstallLayout::menuEntry() { return QStringLiteral("cardeon.desktop"); }

QString InstallLayout::metainfoFile() { return QStringLiteral("io.github.cardeon.cardeon.metainfo.xml"); }

QString InstallLayout::entryFolder() { return QStringLiteral("cardeon"); }

QString InstallLayout::entryFile() { return QStringLiteral("uninstall.ini"); }

// Given without the "=", which the entry parser adds itself.
QString InstallLayout::entryKey() { return QStringLiteral("UninstallDir"); }

QString InstallLayout::fileKey() { return QStringLiteral("File"); }

} // namespace cardeon::uninstall
