// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckDocument.h"
#include "import/Collection.h"
#include "import/FieldMapping.h"
#include "study/StudyResults.h"

#include <QHash>

#include <vector>

namespace cardeon::import {

// The pages a collection becomes under its note types' mappings, and each page's review
// history. Pure logic.
struct ImportedDeck
{
    std::vector<deck::PageTexts> pages;
    std::vector<study::PageHistory> histories; // of the pages with reviews
    int cutFields = 0; // fields cut to the length a deck's field holds
    int reviews = 0;

    // A type without a mapping in `mappings` takes its default.
    static ImportedDeck build(const Collection &collection, const QHash<qint64, FieldMapping> &mappings);
    // One note's page texts, its fields cut where they must be; `cut` counts the cut fields.
    static deck::PageTexts pageOf(const Note &note, const NoteType &type, const FieldMapping &mapping, int &cut);
};

} // namespace cardeon::import
