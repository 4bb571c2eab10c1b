// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"

#include <QCoreApplication>

#include <utility>

namespace cardeon::language {

// Keeps two translators, the program's and Qt's, and swaps both at each use(). Each has a flag
// telling whether it is installed, which decides what removeInstalled() takes off the application
// before the next switch and on destruction.
InterfaceTranslators::InterfaceTranslators(QString catalogue, QString qtFolder)
    : m_catalogue(std::move(catalogue))
    , m_qtFolder(std::move(qtFolder))
{
}

InterfaceTranslators::~InterfaceTranslators() { removeInstalled(); }

QString InterfaceTranslators::cataloguePath(const QString &catalogue, InterfaceLanguage language)
{
    if (language == InterfaceLanguage::Japanese)
        return {};
    return QStringLiteral(":/i18n/%1_en.qm").arg(catalogue);
}

bool InterfaceTranslators::use(InterfaceLanguage language)
{
    // Comes first so that neither translator is reloaded while still installed.
    removeInstalled();
    m_current = language;
    bool ownFound = true;
    const QString own = cataloguePath(m_catalogue, language);
    // For Japanese the path is empty: nothing is loaded and the result stays true.
    if (!own.isEmpty()) {
        ownFound = m_own.load(own);
        m_ownInstalled = ownFound && QCoreApplication::installTranslator(&m_own);
    }
    // Qt tries the locale's names from specific to general, such as qtbase_ja_JP and then
    // qtbase_ja.
    m_qtInstalled = m_qt.load(localeOf(language), QStringLiteral("qtbase"), QStringLiteral("_"), m_qtFolder)
        && QCoreApplication::installTranslator(&m_qt);
    return ownFound;
}

std::optional<InterfaceLanguage> InterfaceTranslators::current() const { return m_current; }

bool InterfaceTranslators::hasQtTexts() const { return m_qtInstalled; }

void InterfaceTranslators::removeInstalled()
{
    if (m_ownInstalled)
        QCoreApplication::removeTranslator(&m_own);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    m_ownInstalled = false;
    m_qtInstalled = false;
}

} // namespace cardeon::language
