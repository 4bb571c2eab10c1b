// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "language/InterfaceLanguage.h"

#include <QString>
#include <QTranslator>

#include <optional>

namespace cardeon::language {

// The translators that put the interface into one language: the program's own texts (compiled in
// as ":/i18n/<catalogue>_en.qm"; Japanese needs none, its texts are the source texts) and Qt's
// own texts from the "qtbase" catalogue in Qt's translations folder. Switching installs the new
// pair on the application, which sends every widget a language-change event. Owned by whoever
// runs the application; GUI thread.
class InterfaceTranslators
{
public:
    // `catalogue` names the program's translation ("cardeon", "uninstall"); `qtFolder` is where
    // the qtbase catalogues are (QLibraryInfo::TranslationsPath).
    InterfaceTranslators(QString catalogue, QString qtFolder);
    ~InterfaceTranslators();
    InterfaceTranslators(const InterfaceTranslators &) = delete;
    InterfaceTranslators &operator=(const InterfaceTranslators &) = delete;

    // Installs the language's translators in place of the current ones. False when the program's
    // own catalogue for it is missing; Qt's texts then stay as they come, which is not a failure.
    bool use(InterfaceLanguage language);
    std::optional<InterfaceLanguage> current() const;
    // Whether Qt's own texts are translated for the current language.
    bool hasQtTexts() const;

    // The resource path of the program's catalogue for a language; empty for the source language.
    static QString cataloguePath(const QString &catalogue, InterfaceLanguage language);

private:
    void removeInstalled();

    QString m_catalogue;
    QString m_qtFolder;
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownInstalled = false;
    bool m_qtInstalled = false;
    std::optional<InterfaceLanguage> m_current;
};

} // namespace cardeon::language
