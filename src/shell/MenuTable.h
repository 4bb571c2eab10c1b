// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

namespace cardeon::shell {

// One item of a pull-down menu; identifier 0 is a separator.
struct MenuItem
{
    std::uint16_t id;
    std::string_view label; // UTF-8, with its mnemonic
    std::string_view shortcut; // display text only; empty when none
};

struct MenuDefinition
{
    std::string_view title;
    std::span<const MenuItem> items;
};

// The main window's menu bar: seven pull-down menus in order. The shortcut texts only show what
// the keyboard shortcuts do; the keys themselves are handled by the shortcut filter.
std::span<const MenuDefinition> mainMenu();
// The menu's title in the interface's language.
QString menuTitleText(const MenuDefinition &menu);
// The item's text as the menu shows it, in the interface's language: the label, then a tab and
// the shortcut text if any.
QString menuItemText(const MenuItem &item);

} // namespace cardeon::shell
