// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UserPlaces.h"

#include <QFile>
#include <QRegularExpression>

namespace cardeon::uninstall {

namespace {

// A base directory variable counts only when it holds an absolute path, as the XDG rules say.
QString absoluteOr(const QProcessEnvironment &environment, const QString &name, const QString &fallback)
{
    // An unset variable reads as an empty string and so takes the fallback, as a relative path
    // does.
    const QString value = environment.value(name);
    return value.startsWith(QLatin1Char('/')) ? value : fallback;
}

QString withoutTrailingSlash(QString path)
{
    // "/home/a//" becomes "/home/a", while the size check keeps the root folder "/" from turning
    // into an empty string.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

UserPlaces UserPlaces::fromEnvironment(const QProcessEnvironment &environment)
{
    const QString home = withoutTrailingSlash(environment.value(QStringLiteral("HOME")));
    UserPlaces places;
    // The slash is stripped because the uninstaller appends parts such as "/applications" to this
    // path.
    places.dataHome = withoutTrailingSlash(
        absoluteOr(environment, QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share")));
    const QString configHome
        = absoluteOr(environment, QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    QFile userDirs(configHome + QStringLiteral("/user-dirs.dirs"));
    if (userDirs.open(QIODevice::ReadOnly))
        places.desktopFolder = desktopFromUserDirs(QString::fromUtf8(userDirs.readAll()), home);
    // Reached with an empty folder when the file can't be opened or names no usable desktop.
    if (places.desktopFolder.isEmpty())
        places.desktopFolder = home + QStringLiteral("/Desktop");
    return places;
}

// The multiline option lets ^ and $ match at each line. Only white space may stand before the
// name, so a line commented out with "#" doesn't match.
QString UserPlaces::desktopFromUserDirs(const QString &userDirsText, const QString &home)
{
    // Lines look like XDG_DESKTOP_DIR="$HOME/Desktop"; the file is shell syntax, so a later line
    // overrides an earlier one.
    static const QRegularExpression line(
        QStringLiteral("^\\s*XDG_DESKTOP_DIR=\"([^\"]*)\"\\s*$"), QRegularExpression::MultilineOption);
    QString result;
    auto matches = line.globalMatch(userDirsText);
    while (matches.hasNext()) {
        QString value = matches.next().captured(1);
        // "$HOME" is 5 characters long, so with home "/home/a" the value "$HOME/Desktop" becomes
        // "/home/a/Desktop".
        if (value.startsWith(QStringLiteral("$HOME")))
            value = home + value.mid(5);
        // A relative value is passed over and leaves an earlier absolute one in force.
        if (value.startsWith(QLatin1Char('/')))
            result = withoutTrailingSlash(value);
    }
    return result;
}

} // namespace cardeon::uninstall
