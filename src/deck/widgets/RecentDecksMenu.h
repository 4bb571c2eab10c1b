// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/RecentDecks.h"

class QWidget;

namespace cardeon::deck {

// Shows the recent decks in the file menu's eight items: "&1 name", the full path as the tip;
// items without a deck are hidden (and with them the menu's extra separator).
namespace RecentDecksMenu {
void show(const QWidget *window, const RecentDecks &decks);
}

} // namespace cardeon::deck
