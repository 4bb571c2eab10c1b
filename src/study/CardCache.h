// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/PageKey.h"
#include "study/StudyRecords.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace cardeon::study {

// Every studied page's card in memory, by identity. Cards keep the slot they were first given
// until the cache is cleared, and new cards take the next slots, so a deck that has found its
// pages' slots once only needs to look at the cards added since (see StudyDeck::cardSlots).
class CardCache
{
public:
    CardCache();

    // Empties the cache; slots found before no longer hold.
    void clear();
    int size() const { return static_cast<int>(m_entries.size()); }
    // -1 for a page without a card.
    int slotOf(const PageKey &key) const { return m_slots.value(key, -1); }
    const StoredCard *find(const PageKey &key) const;
    const PageKey &key(int slot) const { return m_entries[static_cast<size_t>(slot)].key; }
    const StoredCard &card(int slot) const { return m_entries[static_cast<size_t>(slot)].card; }
    // The page's card, a new one (first reviewed then) when it has none.
    StoredCard &cardFor(const PageKey &key, Instant firstReview);
    // Changes when the cache is cleared, differs between caches.
    std::uint64_t generation() const { return m_generation; }

private:
    struct Entry
    {
        PageKey key;
        StoredCard card;
    };
    std::vector<Entry> m_entries;
    QHash<PageKey, int> m_slots;
    std::uint64_t m_generation;
};

} // namespace cardeon::study
