// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace cardeon::language {

// The languages the interface speaks. Japanese is the language the texts are written in; English
// is their translation.
enum class InterfaceLanguage
{
    Japanese,
    English,
};

// The user's choice in the settings menu, as it is stored; FollowSystem is also what an absent
// or unknown stored value means.
enum class LanguageChoice : std::int32_t
{
    FollowSystem = 0,
    Japanese = 1,
    English = 2,
};

// The stored value of the choice, and the choice a stored value means.
constexpr std::int32_t storedValue(LanguageChoice choice) { return static_cast<std::int32_t>(choice); }
LanguageChoice choiceFromStored(std::int32_t value);

// Japanese when the user's first interface language is Japanese ("ja", "ja-JP", ...), else
// English. `uiLanguages` is what QLocale::uiLanguages() lists, the preferred one first.
InterfaceLanguage languageOfLocale(const QStringList &uiLanguages);
// The language to show: the user's choice, or the system's when the choice follows it.
InterfaceLanguage interfaceLanguage(LanguageChoice choice, const QStringList &uiLanguages);

// The locale whose Qt texts (dialog buttons, file dialogs) go with the interface language.
QLocale localeOf(InterfaceLanguage language);

} // namespace cardeon::language
