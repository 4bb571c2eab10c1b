// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardCache.h"
#include "study/PageKey.h"
#include "study/StudyPage.h"

#include <QHash>
#include <QList>

#include <vector>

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
    bool contains(const PageKey &key) const { return m_distinctIndex.contains(key); }
    // The page indices whose identity no page before them has, in deck order.
    const QList<qsizetype> &distinctPages() const { return m_distinct; }
    // The card slot of each page of distinctPages() in the cache (-1: no card), kept between
    // calls and brought up to date with the cards added since.
    const std::vector<int> &cardSlots(const CardCache &cache) const;

private:
    QList<PageKey> m_keys;
    QList<QString> m_titles;
    QList<qsizetype> m_distinct;
    QHash<PageKey, qsizetype> m_distinctIndex; // into m_distinct
    struct Slots
    {
        std::uint64_t generation = 0;
        int cardsSeen = 0;
        std::vector<int> ofPages;
    };
    mutable Slots m_cardSlots;
};

} // namespace cardeon::study
