// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/CompanionBinding.h"

#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "speech/widgets/CompanionWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace cardeon::speech {

CompanionBinding::CompanionBinding(shell::CommandDispatcher &commands, QObject *parent)
    : QObject(parent)
{
    commands.setAction(shell::CommandId::EndCompanion, [this] { end(); });
}

CompanionBinding::~CompanionBinding() = default;

void CompanionBinding::start()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (m_window || !screen)
        return;
    auto window = std::make_unique<CompanionWindow>();
    if (!window->isDrawable())
        return;
    window->move(CompanionWindow::homePosition(screen->availableGeometry(), window->size()));
    window->show();
    m_window = std::move(window);
}

void CompanionBinding::end() { m_window.reset(); }

} // namespace cardeon::speech
