// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/PageKey.h"
#include "study/StudyPage.h"

#include <QList>

namespace cardeon::study {

// A deck's pages as study sees them: each page's identity and title, by the deck's page index
// (0 for the first page). Built once when a deck is loaded; the queries take it.
class StudyDeck
{
public:
    StudyDeck() = default;
    explicit StudyDeck(const QList<StudyPage> &pages);

    qsizetype size() const { return m_keys.size(); }
    const PageKey &key(qsizetype index) const { return m_keys[index]; }
    const QString &title(qsizetype index) const { return m_titles[index]; }

private:
    QList<PageKey> m_keys;
    QList<QString> m_titles;
};

} // namespace cardeon::study
