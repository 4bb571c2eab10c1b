// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/CompanionBinding.h"

#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "shell/widgets/MenuActions.h"
#include "speech/widgets/CompanionWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace cardeon::speech {

// Shows and removes the companion window by command and keeps the user's on or off choice. The
// constructor only registers the two commands; start must run to read the stored choice and show
// the window. The choice and the window are separate state: m_switchedOn can be true while
// m_window is null.
CompanionBinding::CompanionBinding(
    shell::CommandDispatcher &commands, shell::SettingsStore &settings, QWidget *menuOwner, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_menuOwner(menuOwner)
{
    commands.setAction(shell::CommandId::EndCompanion, [this] { end(); });
    commands.setAction(shell::CommandId::CompanionOnOff, [this] { switchOnOrOff(); });
}

CompanionBinding::~CompanionBinding() = default;

void CompanionBinding::start()
{
    std::int32_t stored = shell::setting::showCompanion.dwordDefault;
    m_settings.readDword(shell::setting::showCompanion, stored);
    // Any stored number other than 0 counts as on.
    m_switchedOn = stored != 0;
    showChoice();
    if (m_switchedOn)
        showWindow();
}

void CompanionBinding::showWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (m_window || !screen)
        return;
    auto window = std::make_unique<CompanionWindow>();
    // A window without its pictures is dropped here before it is shown, and m_window stays null,
    // so a later call tries again.
    if (!window->isDrawable())
        return;
    window->move(CompanionWindow::homePosition(screen->availableGeometry(), window->size()));
    window->show();
    m_window = std::move(window);
}

// Leaves m_switchedOn and the stored setting as they are, so the character returns at the next
// start.
void CompanionBinding::end() { m_window.reset(); }

void CompanionBinding::switchOnOrOff()
{
    m_switchedOn = !m_switchedOn;
    m_settings.writeDword(shell::setting::showCompanion, m_switchedOn ? 1 : 0);
    showChoice();
    if (m_switchedOn)
        showWindow();
    else
        end();
}

void CompanionBinding::showChoice()
{
    if (QAction *action = shell::menuAction(m_menuOwner, shell::CommandId::CompanionOnOff)) {
        action->setCheckable(true);
        action->setChecked(m_switchedOn);
    }
}

} // namespace cardeon::speech
