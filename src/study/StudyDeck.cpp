// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyDeck.h"

namespace cardeon::study {

StudyDeck::StudyDeck(const QList<StudyPage> &pages)
{
    m_keys.reserve(pages.size());
    m_titles.reserve(pages.size());
    for (const StudyPage &page : pages) {
        m_keys.append(PageKey::of(page.first, page.second));
        m_titles.append(page.title);
    }
}

} // namespace cardeon::study
