// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/RecentDecksMenu.h"

#include "shell/CommandId.h"
#include "shell/widgets/MenuActions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace cardeon::deck::RecentDecksMenu {

// Refills the menu items in place from the list, so it has to run again after the list changes.
void show(const QWidget *window, const RecentDecks &decks)
{
    const auto &entries = decks.entries();
    for (int slot = 0; slot < RecentDecks::Capacity; ++slot) {
        // The slots' command ids must be consecutive, since the slot is added to the first one.
        QAction *action
            = shell::menuAction(window, static_cast<std::uint16_t>(shell::CommandId::OpenRecentDeck1 + slot));
        if (!action)
            continue;
        const bool used = slot < static_cast<int>(entries.size());
        action->setVisible(used);
        if (!used)
            continue;
        const QString path = entries[static_cast<std::size_t>(slot)].path;
        QString name = QFileInfo(path).fileName();
        // A lone & would mark a shortcut key: "R&D.csv" in slot 0 becomes "&1 R&&D.csv".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name goes in last, so a "%1" inside it is not replaced.
        action->setText(QStringLiteral("&%1 %2").arg(slot + 1).arg(name));
        action->setToolTip(QDir::toNativeSeparators(path));
        // A QMenu shows no tips for its items until told to.
        for (QObject *shownIn : action->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(shownIn))
                menu->setToolTipsVisible(true);
        }
    }
}

} // namespace cardeon::deck::RecentDecksMenu
