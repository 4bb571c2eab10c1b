// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyDeck.h"

namespace cardeon::study {

// Gives each page of a deck an identity and keeps track of which cache slot holds its card. The
// constructor fills the keys, titles and first occurrences in one pass; cardSlots() then looks up
// all distinct pages again when the cache's generation has changed, and otherwise scans just the
// slots added since its last call.
StudyDeck::StudyDeck(const QList<StudyPage> &pages)
{
    m_keys.reserve(pages.size());
    m_titles.reserve(pages.size());
    m_distinctIndex.reserve(pages.size());
    for (const StudyPage &page : pages) {
        const PageKey key = PageKey::of(page.first, page.second);
        if (!m_distinctIndex.contains(key)) {
            m_distinctIndex.insert(key, m_distinct.size());
            // m_keys does not hold this page yet, so its size is the page's own index: identities
            // A, B, A give {0, 1}.
            m_distinct.append(m_keys.size());
        }
        m_keys.append(key);
        m_titles.append(page.title);
    }
}

const std::vector<int> &StudyDeck::cardSlots(const CardCache &cache) const
{
    if (m_cardSlots.generation != cache.generation()) {
        m_cardSlots.generation = cache.generation();
        m_cardSlots.ofPages.assign(static_cast<size_t>(m_distinct.size()), -1);
        for (qsizetype n = 0; n < m_distinct.size(); ++n)
            m_cardSlots.ofPages[static_cast<size_t>(n)] = cache.slotOf(m_keys[m_distinct[n]]);
    } else {
        for (int slot = m_cardSlots.cardsSeen; slot < cache.size(); ++slot) {
            const auto page = m_distinctIndex.constFind(cache.key(slot));
            if (page != m_distinctIndex.cend())
                m_cardSlots.ofPages[static_cast<size_t>(*page)] = slot;
        }
    }
    m_cardSlots.cardsSeen = cache.size();
    return m_cardSlots.ofPages;
}

} // namespace cardeon::study
