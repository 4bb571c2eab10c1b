// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceLanguage.h"

namespace cardeon::language {

// Turns a stored number and the system's language list into the language to show and its matching
// locale. A stored value passes through choiceFromStored() first; interfaceLanguage() then lets an
// explicit choice win and consults the list only when following the system.
LanguageChoice choiceFromStored(std::int32_t value)
{
    switch (value) {
    case storedValue(LanguageChoice::Japanese):
        return LanguageChoice::Japanese;
    case storedValue(LanguageChoice::English):
        return LanguageChoice::English;
    default:
        return LanguageChoice::FollowSystem;
    }
}

InterfaceLanguage languageOfLocale(const QStringList &uiLanguages)
{
    // Guards first(), which must not be called on an empty list.
    if (uiLanguages.isEmpty())
        return InterfaceLanguage::English;
    // Later entries do not count: "en-US" followed by "ja" gives English.
    const QString &first = uiLanguages.first();
    // "ja", "ja-JP", "ja_JP.UTF-8"; not "jam" (Jamaican Creole) or "jv".
    const bool japanese = first.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0
        || first.startsWith(QLatin1String("ja-"), Qt::CaseInsensitive)
        || first.startsWith(QLatin1String("ja_"), Qt::CaseInsensitive);
    return japanese ? InterfaceLanguage::Japanese : InterfaceLanguage::English;
}

InterfaceLanguage interfaceLanguage(LanguageChoice choice, const QStringList &uiLanguages)
{
    switch (choice) {
    case LanguageChoice::Japanese:
        return InterfaceLanguage::Japanese;
    case LanguageChoice::English:
        return InterfaceLanguage::English;
    case LanguageChoice::FollowSystem:
        // Leaves the switch for the system's list, as would a value outside the enum.
        break;
    }
    return languageOfLocale(uiLanguages);
}

QLocale localeOf(InterfaceLanguage language)
{
    return language == InterfaceLanguage::Japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                                   : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace cardeon::language
