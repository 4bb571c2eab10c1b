// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/CardCache.h"

#include <QRandomGenerator>

namespace cardeon::study {

// Keeps cards in a growing vector with a hash from key to index, and draws a random generation at
// each clear so that old slots can be told apart.
CardCache::CardCache()
    : m_generation(QRandomGenerator::global()->generate64())
{
}

void CardCache::clear()
{
    m_entries.clear();
    m_slots.clear();
    m_generation = QRandomGenerator::global()->generate64();
}

const StoredCard *CardCache::find(const PageKey &key) const
{
    const int slot = slotOf(key);
    return slot < 0 ? nullptr : &m_entries[static_cast<size_t>(slot)].card;
}

// The reference holds only until the next insertion or clear, as a growing vector may move its
// entries.
StoredCard &CardCache::cardFor(const PageKey &key, Instant firstReview)
{
    const auto known = m_slots.constFind(key);
    if (known != m_slots.cend())
        return m_entries[static_cast<size_t>(*known)].card;
    // Read before the push, size() is the index the new entry gets.
    m_slots.insert(key, size());
    StoredCard card;
    card.firstReview = firstReview;
    m_entries.push_back({ key, card });
    return m_entries.back().card;
}

} // namespace cardeon::study
