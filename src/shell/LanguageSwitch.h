// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "language/InterfaceLanguage.h"

#include <QStringList>

namespace cardeon::language {
class InterfaceTranslators;
}

namespace cardeon::shell {

class SettingsStore;

// The interface language of the program: the system's, unless the user chose one in the settings
// menu. The choice is kept as the setting "InterfaceLanguage" (the settings reset clears it) and
// takes effect at once: the translators change and every window gets a language-change event.
class LanguageSwitch
{
public:
    // `systemLanguages` is the system's list of interface languages, the preferred one first.
    LanguageSwitch(SettingsStore &settings, language::InterfaceTranslators &translators, QStringList systemLanguages);

    language::LanguageChoice choice() const;
    language::InterfaceLanguage language() const;
    // Applies the stored choice (the start of the program).
    void applyStored();
    // Stores the choice and applies it.
    void choose(language::LanguageChoice choice);

private:
    SettingsStore &m_settings;
    language::InterfaceTranslators &m_translators;
    QStringList m_systemLanguages;
};

} // namespace cardeon::shell
