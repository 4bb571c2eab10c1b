// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace cardeon::uninstall {

// Where the user's menu entries, desktop and data live, resolved from the environment the same
// way the install step resolves them: $XDG_DATA_HOME (else ~/.local/share), the desktop folder of
// $XDG_CONFIG_HOME/user-dirs.dirs (else ~/Desktop).
struct UserPlaces
{
    QString dataHome;
    QString desktopFolder;

    static UserPlaces fromEnvironment(const QProcessEnvironment &environment);
    // The desktop folder named by the text of a user-dirs.dirs file, or an empty string.
    static QString desktopFromUserDirs(const QString &userDirsText, const QString &home);
};

} // namespace cardeon::uninstall
