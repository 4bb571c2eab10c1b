// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"
#include "uninstall/DialogPrompts.h"
#include "uninstall/UninstallLanguage.h"
#include "uninstall/Uninstaller.h"
#include "uninstall/UserPlaces.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    cardeon::language::InterfaceTranslators translators(
        QStringLiteral("uninstall"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // cardeon's own settings, only read.
    const QSettings cardeonSettings(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("cardeon"), QStringLiteral("cardeon"));
    translators.use(cardeon::uninstall::uninstallLanguage(cardeonSettings, QLocale::system().uiLanguages()));
    cardeon::uninstall::DialogPrompts prompts;
    // The uninstaller removes only the install it belongs to: the one in its own folder.
    cardeon::uninstall::Uninstaller uninstaller(
        cardeon::uninstall::UserPlaces::fromEnvironment(QProcessEnvironment::systemEnvironment()),
        QCoreApplication::applicationDirPath(), prompts);
    uninstaller.run();
    return 0;
}
