// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/MenuActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace cardeon::shell {

// Finds a command's action by the number in its data, searching the menus and submenus of each
// menu bar under the window; the first match wins, and no window or no match gives null.
QAction *menuAction(const QWidget *window, std::uint16_t command)
{
    if (!window)
        return nullptr;
    const auto bars = window->findChildren<QMenuBar *>();
    for (const QMenuBar *bar : bars) {
        for (QMenu *menu : bar->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && action->data().toInt() == command)
                    return action;
            }
        }
    }
    return nullptr;
}

} // namespace cardeon::shell
