// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UninstallLanguage.h"

#include <QSettings>

namespace cardeon::uninstall {

// Turns the stored number into a choice, which interfaceLanguage() then settles with the system's
// languages.
language::InterfaceLanguage uninstallLanguage(const QSettings &cardeonSettings, const QStringList &systemLanguages)
{
    bool ok = false;
    const int stored = cardeonSettings.value(QStringLiteral("InterfaceLanguage")).toInt(&ok);
    // A missing or non-numeric setting leaves ok false and so follows the system.
    const language::LanguageChoice choice
        = ok ? language::choiceFromStored(stored) : language::LanguageChoice::FollowSystem;
    return language::interfaceLanguage(choice, systemLanguages);
}

} // namespace cardeon::uninstall
