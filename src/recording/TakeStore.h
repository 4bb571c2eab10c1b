// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeSound.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace cardeon::recording {

// The last take of each page, kept as Ogg Opus in a folder of each deck under the data folder,
// at most a number of takes a deck (the oldest go first). A page is known by its two language
// texts, as the study knows it; a deck by its file's path. Each take replaces the page's earlier
// one in one step, so a full disk leaves the earlier one whole.
class TakeStore
{
    Q_DECLARE_TR_FUNCTIONS(TakeStore)

public:
    TakeStore(QString folder, int takesPerDeck);
    // $XDG_DATA_HOME/cardeon/takes.
    static QString defaultFolder();
    void setTakesPerDeck(int takes) { m_takesPerDeck = std::max(1, takes); }

    // Empty on success, else what went wrong, for the learner.
    QString save(const QString &deckPath, const QString &first, const QString &second, const TakeSamples &take);
    std::optional<TakeSamples> load(const QString &deckPath, const QString &first, const QString &second) const;
    QString pathOf(const QString &deckPath, const QString &first, const QString &second) const;

private:
    QString deckFolder(const QString &deckPath) const;
    void keepNewest(const QString &folder) const;

    QString m_folder;
    int m_takesPerDeck;
};

} // namespace cardeon::recording
