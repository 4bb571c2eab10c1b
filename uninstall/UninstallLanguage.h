// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "language/InterfaceLanguage.h"

#include <QStringList>

class QSettings;

namespace cardeon::uninstall {

// The uninstaller speaks the language cardeon speaks: the one chosen in cardeon's settings menu
// (read from cardeon's settings, never written), else the system's.
language::InterfaceLanguage uninstallLanguage(const QSettings &cardeonSettings, const QStringList &systemLanguages);

} // namespace cardeon::uninstall
