// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/FieldMapping.h"
#include "import/ImportError.h"
#include "import/ImportReader.h"
#include "study/StudyResults.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

namespace cardeon::study {
class StudyClock;
class StudyService;
} // namespace cardeon::study

namespace cardeon::import {

class ImportProgress;

// What an import did.
struct ImportResult
{
    ImportError error = ImportError::None;
    QString detail;
    QString deckPath;
    int pages = 0;
    int cutFields = 0;
    int reviewsSkipped = 0;
    study::ImportedHistories history;
    // What the study database had to say (a damaged file set aside, a refused write).
    QStringList studyMessages;
};

// The second half of an import, once the file is read and the mappings chosen: the pages
// written as a new deck, then their review history replayed into the study database.
class ImportRun
{
    Q_DECLARE_TR_FUNCTIONS(ImportRun)
public:
    // Both steps, with a study service of its own on the database, so it runs on any thread.
    static ImportResult finish(const Collection &collection, const QHash<qint64, FieldMapping> &mappings,
        const QString &deckPath, const QString &studyDatabase, const study::StudyClock &clock, ImportProgress &progress,
        bool replaceDeck = false);
    // The first step: the deck written; `histories` gets the pages' histories to replay.
    static ImportResult writeDeck(const Collection &collection, const QHash<qint64, FieldMapping> &mappings,
        const QString &deckPath, ImportProgress &progress, bool replaceDeck,
        std::vector<study::PageHistory> &histories);
    // The second step, into a service; the import's result gets what it did and said.
    static void replay(
        study::StudyService &service, const std::vector<study::PageHistory> &histories, ImportResult &result);
    // The learner's words for what the import did, a line each.
    static QStringList summary(const ImportResult &result);
};

} // namespace cardeon::import
