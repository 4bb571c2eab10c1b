// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/ImportRun.h"

#include "import/ImportProgress.h"
#include "import/ImportedDeck.h"
#include "import/NewDeckFile.h"
#include "study/StudyService.h"

namespace cardeon::import {

// Carries a read collection through to a deck file and then to the study database. writeDeck
// builds and writes the pages and hands out their histories; replay gives those to a study
// service; finish runs both in that order, and summary words the outcome. The ImportResult is
// passed along and filled in step by step, and a failed deck write ends the run before any history
// is touched.
ImportResult ImportRun::writeDeck(const Collection &collection, const QHash<qint64, FieldMapping> &mappings,
    const QString &deckPath, ImportProgress &progress, bool replaceDeck, std::vector<study::PageHistory> &histories)
{
    ImportResult result;
    result.deckPath = deckPath;
    result.reviewsSkipped = collection.reviewsSkipped;
    // Stands when there is no history to replay, so that a deck without reviews does not look like
    // a failed history write; replay overwrites the whole struct.
    result.history.written = true;
    if (collection.notes.size() > static_cast<std::size_t>(deck::DeckReader::MaxPageCapacity)) {
        result.error = ImportError::TooManyNotes;
        result.detail = QString::number(deck::DeckReader::MaxPageCapacity);
        return result;
    }
    ImportedDeck deck = ImportedDeck::build(collection, mappings);
    progress.report(850);
    // The last look at cancelling in this function: once the write below begins, a request to stop
    // no longer changes the result.
    if (progress.cancelled()) {
        result.error = ImportError::Cancelled;
        return result;
    }
    result.error = NewDeckFile::write(deck.pages, deckPath, result.detail, replaceDeck);
    if (result.error != ImportError::None)
        return result;
    result.pages = static_cast<int>(deck.pages.size());
    result.cutFields = deck.cutFields;
    // Handed out only after the deck is written, so on each earlier return the caller's vector is
    // left as it was.
    histories = std::move(deck.histories);
    progress.report(900);
    return result;
}

void ImportRun::replay(
    study::StudyService &service, const std::vector<study::PageHistory> &histories, ImportResult &result)
{
    // The deck is written; the history goes in whole, for half a history would leave the pages
    // in states no review gave them.
    if (histories.empty())
        return;
    result.history = service.importHistories(histories);
    // Taken after the import, so that messages it raised are included.
    result.studyMessages = service.takeMessages();
}

ImportResult ImportRun::finish(const Collection &collection, const QHash<qint64, FieldMapping> &mappings,
    const QString &deckPath, const QString &studyDatabase, const study::StudyClock &clock, ImportProgress &progress,
    bool replaceDeck)
{
    std::vector<study::PageHistory> histories;
    ImportResult result = writeDeck(collection, mappings, deckPath, progress, replaceDeck, histories);
    // Without histories no study service is opened, and progress stays at the 900 that writeDeck
    // reported.
    if (result.error != ImportError::None || histories.empty())
        return result;
    study::StudyService service(studyDatabase, clock);
    service.open();
    replay(service, histories, result);
    progress.report(1000);
    return result;
}

// Counts of zero get no line, but the line on the deck is always there; the error is not looked
// at, so call this for a successful result.
QStringList ImportRun::summary(const ImportResult &result)
{
    QStringList lines;
    lines.append(tr("%n ページのデッキを %1 に書きました。", "", result.pages).arg(result.deckPath));
    if (result.cutFields > 0)
        lines.append(tr("長すぎる欄を %n 個、入る長さで切りました。", "", result.cutFields));
    if (result.history.reviews > 0)
        lines.append(tr("%n 回の採点の履歴を取り込みました。", "", result.history.reviews));
    if (result.history.alreadyThere > 0)
        lines.append(tr("%n 回の採点は、前の取り込みで取り込み済みでした。", "", result.history.alreadyThere));
    if (result.reviewsSkipped > 0)
        lines.append(tr("手動の日程変更や詰め込み学習の %n 回の記録は、採点ではないので取り込みませんでした。", "",
            result.reviewsSkipped));
    // The study database's messages come last, as they were given.
    lines.append(result.studyMessages);
    return lines;
}

} // namespace cardeon::import
