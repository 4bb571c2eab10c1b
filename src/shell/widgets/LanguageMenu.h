// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "language/InterfaceLanguage.h"

#include <QMenu>

class QAction;

namespace cardeon::shell {

class LanguageSwitch;

// The settings menu's choice of the interface language: the system's, Japanese or English. Each
// language is named in its own words, so a user who cannot read the current one still finds it.
class LanguageMenu : public QMenu
{
    Q_OBJECT
public:
    LanguageMenu(LanguageSwitch &languageSwitch, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    QAction *addChoice(language::LanguageChoice choice, const QString &objectName);
    void retranslate();
    void showChoice();

    LanguageSwitch &m_switch;
    QAction *m_followSystem = nullptr;
    QAction *m_japanese = nullptr;
    QAction *m_english = nullptr;
};

} // namespace cardeon::shell
