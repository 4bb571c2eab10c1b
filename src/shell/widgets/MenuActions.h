// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

class QAction;
class QWidget;

namespace cardeon::shell {

// The menu item of a window's menu bar that sends the command, or null when the window has none.
// Subsystems use it to show their own state in the items they serve (a check mark, a deck's name).
QAction *menuAction(const QWidget *window, std::uint16_t command);

} // namespace cardeon::shell
