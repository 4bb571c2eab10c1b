// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/FsrsScheduler.h"
#include "study/Grade.h"
#include "study/PastReview.h"
#include "study/ReadingCorrection.h"
#include "study/StudyClock.h"
#include "study/StudyDeck.h"
#include "study/StudyRecords.h"
#include "study/StudyResults.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

namespace cardeon::study {

class StudyStore;

// The study of one learner: grades pages, answers what is due, keeps everything in the study
// database. The database opens on the first call that needs it, never in the constructor, so
// building the service costs the window nothing. A grade is in the file before grade() returns;
// when the file cannot be written (read-only folder, full disk, newer schema) the grade is kept
// in memory, counts as given, and is written on a later grade or at close. Whatever the learner
// should be told (a damaged file set aside, a newer schema, a disk that refuses) waits in
// takeMessages(). Owned by the composition root; GUI thread only.
class StudyService
{
    Q_DECLARE_TR_FUNCTIONS(StudyService)

public:
    StudyService(
        QString databasePath, const StudyClock &clock, const SchedulerSettings &settings = {}, QString deviceId = {});
    ~StudyService(); // writes what is kept in memory, if it can
    StudyService(const StudyService &) = delete;
    StudyService &operator=(const StudyService &) = delete;

    // $XDG_DATA_HOME/cardeon/study.sqlite3 (~/.local/share/cardeon/study.sqlite3).
    static QString defaultDatabasePath();
    // This machine's id in the review log: a name-based UUID of the machine id.
    static QString defaultDeviceId();

    const StudyClock &clock() const { return m_clock; }
    const FsrsScheduler &scheduler() const { return m_scheduler; }
    // A new desired retention (clamped into 0.70 … 0.97) for the grades from now on.
    void setDesiredRetention(double retention);

    // Opens the database and reads its cards on a thread of its own, so the first call that
    // needs them waits only for what is left (nothing, mostly). The window calls it as it starts.
    void startOpening();
    // Opens the database now rather than on the first call that needs it; later calls return
    // the same outcome.
    StudyOpenOutcome open();

    // Grades a page at the clock's now. timeTaken: from showing the page to the grade.
    GradeResult grade(const StudyPage &page, Grade grade, std::chrono::milliseconds timeTaken = {});
    // The state of a page (a default CardState for one never graded).
    CardState state(const PageKey &key);

    // Page indices of the deck's studied pages due now, the most overdue first.
    QList<qsizetype> duePages(const StudyDeck &deck);
    // Page indices of the deck's pages never studied, in deck order, as many as may still be
    // introduced today under dailyLimit new pages a day (over all decks).
    QList<qsizetype> newPages(const StudyDeck &deck, int dailyLimit);
    // What to study now: duePages, then newPages.
    QList<qsizetype> reviewQueue(const StudyDeck &deck, int dailyLimit);
    StudySummary summary(const StudyDeck &deck, int dailyLimit);
    StudyStatistics statistics(const StudyDeck &deck);
    // Every studied page, in the order of their first review.
    QList<StudyExportRow> exportRows();

    // Replays reviews from another program's log into a page's history, as if graded then, in
    // the order given; the caller chooses which reviews to take. Returns the page's new state.
    CardState importReviews(const StudyPage &page, const std::vector<PastReview> &reviews);
    // Replays the histories of many pages, all in one transaction: a review whose id the page's
    // history already holds is left out, so importing the same log again changes nothing.
    ImportedHistories importHistories(const std::vector<PageHistory> &histories);

    // The grades a page was given, in order, as the review log holds them.
    QList<PastReview> history(const PageKey &key);
    // Rebuilds every page's state from the review log; false when the file refused.
    bool rebuildFromLog();

    // Small texts kept with a page (for example a corrected reading); empty when none.
    QString pageNote(const PageKey &key, const QString &name);
    void setPageNote(const PageKey &key, const QString &name, const QString &value);
    QList<ReadingCorrection> readingCorrections(const PageKey &key);
    void setReadingCorrection(const PageKey &key, const ReadingCorrection &correction);
    void clearReadingCorrections();

    // Writes the grades kept in memory; true when none is left.
    bool flush();
    int unwrittenGrades() const;
    // False after a newer schema was found: grades are kept in memory only.
    bool writable();
    // Messages for the learner since the last call, in the interface language.
    QStringList takeMessages();

private:
    StudyStore &store();
    void reopenIfClosed();
    // The deck's page indices, each identity once (its first page), with its stored card or null.
    template <typename Visit> void forEachPage(const StudyDeck &deck, Visit visit);

    QString m_path;
    const StudyClock &m_clock;
    FsrsScheduler m_scheduler;
    QString m_deviceId;
    struct Opening;
    std::unique_ptr<Opening> m_opening; // started by startOpening, taken by the first use
    std::unique_ptr<StudyStore> m_store;
    bool m_storeOpened = false;
    StudyOpenOutcome m_outcome = StudyOpenOutcome::Ready;
    QList<ReviewRecord> m_unwritten; // graded, in the card cache, not yet in the file
    bool m_refusing = false; // the file refused the last write; told once
    QStringList m_messages;
};

} // namespace cardeon::study
