// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/LanguageMenu.h"

#include "shell/LanguageSwitch.h"

#include <QActionGroup>
#include <QEvent>

namespace cardeon::shell {

// Offers three checkable actions, each bound to a value that a click hands to the language switch.
// The tick is then read back from the switch, which holds the current choice; the menu keeps no
// copy of it. A LanguageChange event renews just the translated texts, the title and the
// follow-system item.
LanguageMenu::LanguageMenu(LanguageSwitch &languageSwitch, QWidget *parent)
    : QMenu(parent)
    , m_switch(languageSwitch)
{
    setObjectName(QStringLiteral("LanguageMenu"));
    auto *group = new QActionGroup(this);
    m_followSystem = addChoice(language::LanguageChoice::FollowSystem, QStringLiteral("FollowSystemLanguage"));
    addSeparator();
    m_japanese = addChoice(language::LanguageChoice::Japanese, QStringLiteral("JapaneseLanguage"));
    m_english = addChoice(language::LanguageChoice::English, QStringLiteral("EnglishLanguage"));
    // An action group is exclusive by default: ticking one action clears the other two, so
    // showChoice has to set only one.
    for (QAction *action : { m_followSystem, m_japanese, m_english })
        group->addAction(action);
    // The language names never change with the interface language.
    m_japanese->setText(QStringLiteral("日本語(&J)"));
    m_english->setText(QStringLiteral("&English"));
    retranslate();
    showChoice();
}

QAction *LanguageMenu::addChoice(language::LanguageChoice choice, const QString &objectName)
{
    QAction *action = addAction(QString());
    action->setObjectName(objectName);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, choice] {
        m_switch.choose(choice);
        showChoice();
    });
    return action;
}

void LanguageMenu::changeEvent(QEvent *event)
{
    QMenu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LanguageMenu::retranslate()
{
    setTitle(tr("言語(&G)"));
    m_followSystem->setText(tr("システムの言語に合わせる(&S)"));
}

// Setting the tick from code emits toggled but not triggered, so showing the choice cannot call
// choose() again.
void LanguageMenu::showChoice()
{
    switch (m_switch.choice()) {
    case language::LanguageChoice::FollowSystem:
        m_followSystem->setChecked(true);
        break;
    case language::LanguageChoice::Japanese:
        m_japanese->setChecked(true);
        break;
    case language::LanguageChoice::English:
        m_english->setChecked(true);
        break;
    }
}

} // namespace cardeon::shell
