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

// Puts the companion's window on the desktop and ties it to the settings store, two commands and a
// menu tick. The constructor only registers the commands; start() has to be called before the
// stored choice takes effect. A non-null m_window means the character is standing, and
// showChoice() copies that into the tick after each change. The window's signals lead back here to
// store its place and to let go of it when it is closed.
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
    if (stored != 0)
        showWindow();
    showChoice();
}

void CompanionBinding::showWindow()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With a window already up this does nothing, so start() and the menu command cannot stack
    // two.
    if (m_window || screens.isEmpty())
        return;
    auto window = std::make_unique<CompanionWindow>();
    if (!window->isDrawable())
        return;
    QList<QRect> areas;
    // The primary screen goes first because startPosition() takes the home place from the first
    // area; the loop then skips it so it isn't listed twice.
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : screens) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::optional<QPoint> kept;
    // Both coordinates must be read, otherwise kept stays empty and the figure starts at home.
    if (m_settings.readDword(shell::setting::companionLeft, left)
        && m_settings.readDword(shell::setting::companionTop, top))
        kept = QPoint(left, top);
    window->move(CompanionWindow::startPosition(kept, areas, window->size()));
    connect(window.get(), &CompanionWindow::placeChosen, this, &CompanionBinding::keepPlace);
    connect(window.get(), &CompanionWindow::dismissed, this, &CompanionBinding::windowDismissed);
    window->show();
    m_window = std::move(window);
}

void CompanionBinding::end()
{
    // ShowCompanion is left untouched here, so ending by command lasts only until the next start.
    m_window.reset();
    showChoice();
}

void CompanionBinding::switchOnOrOff()
{
    const bool show = !m_window;
    m_settings.writeDword(shell::setting::showCompanion, show ? 1 : 0);
    if (show)
        showWindow();
    else
        end();
    showChoice();
}

void CompanionBinding::showChoice()
{
    if (QAction *action = shell::menuAction(m_menuOwner, shell::CommandId::CompanionOnOff)) {
        action->setCheckable(true);
        action->setChecked(m_window != nullptr);
    }
}

void CompanionBinding::keepPlace(QPoint topLeft)
{
    m_settings.writeDword(shell::setting::companionLeft, topLeft.x());
    m_settings.writeDword(shell::setting::companionTop, topLeft.y());
}

// Closed from outside (the window system's close): the window is done with once its close has
// returned.
void CompanionBinding::windowDismissed()
{
    // Releasing empties m_window at once, so showChoice() already clears the tick while the window
    // still waits for its deletion.
    if (CompanionWindow *window = m_window.release())
        window->deleteLater();
    showChoice();
}

} // namespace cardeon::speech
