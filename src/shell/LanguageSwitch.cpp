// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LanguageSwitch.h"

#include "language/InterfaceTranslators.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <utility>

namespace cardeon::shell {

// Works out the interface language from the stored choice and the system's list, and passes it to
// the translators. The choice is read from the settings on each call, not cached. Settings and
// translators are held by reference and must outlive this object.
LanguageSwitch::LanguageSwitch(
    SettingsStore &settings, language::InterfaceTranslators &translators, QStringList systemLanguages)
    : m_settings(settings)
    , m_translators(translators)
    , m_systemLanguages(std::move(systemLanguages))
{
}

language::LanguageChoice LanguageSwitch::choice() const
{
    std::int32_t stored = setting::interfaceLanguage.dwordDefault;
    m_settings.readDword(setting::interfaceLanguage, stored);
    return language::choiceFromStored(stored);
}

language::InterfaceLanguage LanguageSwitch::language() const
{
    return language::interfaceLanguage(choice(), m_systemLanguages);
}

void LanguageSwitch::applyStored() { m_translators.use(language()); }

void LanguageSwitch::choose(language::LanguageChoice choice)
{
    m_settings.writeDword(setting::interfaceLanguage, language::storedValue(choice));
    const language::InterfaceLanguage wanted = language::interfaceLanguage(choice, m_systemLanguages);
    // Choosing explicitly the language the system already gives stores the new choice but leaves
    // the translators alone.
    if (m_translators.current() != wanted)
        m_translators.use(wanted);
}

} // namespace cardeon::shell
