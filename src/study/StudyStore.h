// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardCache.h"
#include "study/PastReview.h"
#include "study/ReadingCorrection.h"
#include "study/StudyRecords.h"
#include "study/StudyResults.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QSqlError;
class QSqlQuery;
#include <optional>

namespace cardeon::study {

class FsrsScheduler;

// The study database file: the append-only review log, which is the truth, the card cache
// beside it, and small per-page notes. SQLite through Qt SQL, in WAL mode; every write is one
// transaction. It knows how to open a file whatever state the file is in: a damaged file is
// copied aside (what can still be read of its log is carried into the new one), a newer schema
// is only read. Used by StudyService alone, on one thread.
class StudyStore
{
    Q_DECLARE_TR_FUNCTIONS(StudyService)

public:
    static constexpr int schemaVersion = 2;

    explicit StudyStore(QString path);
    ~StudyStore();
    StudyStore(const StudyStore &) = delete;
    StudyStore &operator=(const StudyStore &) = delete;

    // Opens or creates the file and reads the card cache; message tells the learner what
    // happened when the outcome is not Ready.
    StudyOpenOutcome open(const FsrsScheduler &scheduler, QString &message);
    // Opens a file that another store on another thread has just opened and read, taking the
    // cards it read instead of reading them again. Anything but Ready from here: open() instead.
    StudyOpenOutcome openWithCards(CardCache cards, QString &message);
    // The cards, for a store on the GUI thread to take (this store is done with).
    CardCache takeCards() { return std::move(m_cards); }
    bool isOpen() const { return m_open; }
    bool isReadOnly() const { return m_readOnly; }
    const QString &path() const { return m_path; }

    // Every studied page by identity, as the file held it when opened.
    const CardCache &cards() const { return m_cards; }

    enum class WriteResult
    {
        Written,
        Refused, // the disk or folder refused; nothing of it was kept
        Damaged, // the file turned out to be damaged
    };
    // Appends reviews to the log and sets each page's card to its last review's state, all in
    // one transaction. With a card given (a replayed import), the records' page gets that card.
    WriteResult write(const QList<ReviewRecord> &records, QString &error, const StoredCard *card = nullptr);
    // Appends reviews to the log and gives each page of `cards` its card, in one transaction.
    WriteResult write(const QList<ReviewRecord> &records, const QHash<PageKey, StoredCard> &cards, QString &error);

    // Takes reviews into the card cache without writing them (the file refused them for now).
    void keep(const QList<ReviewRecord> &records);

    // The reviews of a page in the order they were given.
    QList<ReviewRecord> reviewsOf(const PageKey &key, QString &error);
    // Log rows since a moment: page, time, grade and phase before.
    struct LoggedReview
    {
        PageKey key;
        Instant time;
        Grade grade;
        CardPhase phaseBefore;
    };
    QList<LoggedReview> reviewsSince(Instant since, QString &error);
    // Rebuilds every card from the log, replacing the cache.
    bool rebuildCards(const FsrsScheduler &scheduler, QString &error);

    QString note(const PageKey &key, const QString &name);
    WriteResult setNote(const PageKey &key, const QString &name, const QString &value, QString &error);
    // The readings the learner corrected on the page, by field and place.
    QList<ReadingCorrection> readingCorrections(const PageKey &key);
    // Keeps the correction, or takes it back when its reading is empty.
    WriteResult setReadingCorrection(const PageKey &key, const ReadingCorrection &correction, QString &error);
    // Takes back every correction of every page (the learner's explicit choice).
    WriteResult clearReadingCorrections(QString &error);

    // Copies the file aside and starts a new one, carrying over what of its log can be read.
    // Gives the name of the copy; empty when even that failed.
    QString recoverFromDamage(const FsrsScheduler &scheduler);

private:
    struct Connection;
    bool connect(bool readOnly, QString &error);
    void disconnect();
    bool migrate(int fromVersion, QString &error);
    bool loadCards(QString &error);
    bool readyToWrite(int version, QString &error);
    bool writeRecord(const ReviewRecord &record, QString &error);
    bool writeCard(const PageKey &key, const StoredCard &card, QString &error);
    bool writeCard(const StoredCard &card, qint64 pageId, QString &error);
    std::optional<qint64> pageId(const PageKey &key, const QString &title, QString &error);
    // pageId, asked of the file once a page within one write.
    std::optional<qint64> cachedPageId(
        QHash<PageKey, qint64> &ids, const PageKey &key, const QString &title, QString &error);
    bool writeRecord(const ReviewRecord &record, qint64 pageId, QString &error);
    bool writeRecords(const QList<ReviewRecord> &records, const QHash<PageKey, qint64> &ids, QString &error);
    WriteResult commitOrRollBack(bool done, QString &error);
    WriteResult classify(const QString &nativeCode) const;
    // The page's row for a note or correction, made when it has none; none, with the refusal,
    // when the file takes no writes or the row cannot be made.
    std::optional<qint64> pageForWrite(const PageKey &key, WriteResult &refusal, QString &error);
    WriteResult executed(QSqlQuery &query, QString &error) const;
    // The error's text; notes damage when the error says the file is damaged.
    QString failure(const QSqlError &error);

    QString m_path;
    std::unique_ptr<Connection> m_connection;
    bool m_open = false;
    bool m_readOnly = false;
    CardCache m_cards;
    bool m_damageSeen = false; // an error since open() said the file is damaged
};

} // namespace cardeon::study
