// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyStore.h"

#include "study/FsrsScheduler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <span>
#include <utility>

namespace cardeon::study {

namespace {

// Version 1: the review log, the pages it names, the card cache and page notes.
const char *const version1[] = {
    "CREATE TABLE pages (id INTEGER PRIMARY KEY, first TEXT NOT NULL, second TEXT NOT NULL,"
    " title TEXT NOT NULL DEFAULT '', UNIQUE (first, second))",
    "CREATE TABLE reviews (id INTEGER PRIMARY KEY, review_id TEXT NOT NULL UNIQUE,"
    " page_id INTEGER NOT NULL REFERENCES pages (id), time_ms INTEGER NOT NULL,"
    " grade INTEGER NOT NULL CHECK (grade BETWEEN 1 AND 4), time_taken_ms INTEGER NOT NULL,"
    " phase_before INTEGER NOT NULL, phase_after INTEGER NOT NULL, stability_after REAL NOT NULL,"
    " difficulty_after REAL NOT NULL, due_after_ms INTEGER NOT NULL, device_id TEXT NOT NULL)",
    "CREATE INDEX reviews_by_page ON reviews (page_id, time_ms)",
    "CREATE INDEX reviews_by_time ON reviews (time_ms)",
    "CREATE TRIGGER reviews_append_only_update BEFORE UPDATE ON reviews"
    " BEGIN SELECT RAISE(ABORT, 'the review log is append-only'); END",
    "CREATE TRIGGER reviews_append_only_delete BEFORE DELETE ON reviews"
    " BEGIN SELECT RAISE(ABORT, 'the review log is append-only'); END",
    "CREATE TABLE cards (page_id INTEGER PRIMARY KEY REFERENCES pages (id), phase INTEGER NOT NULL,"
    " due_ms INTEGER NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL,"
    " elapsed_days INTEGER NOT NULL, scheduled_days INTEGER NOT NULL, learning_step INTEGER NOT NULL,"
    " reps INTEGER NOT NULL, lapses INTEGER NOT NULL, last_review_ms INTEGER,"
    " first_review_ms INTEGER NOT NULL)",
    "CREATE TABLE page_notes (page_id INTEGER NOT NULL REFERENCES pages (id), name TEXT NOT NULL,"
    " value TEXT NOT NULL, PRIMARY KEY (page_id, name))",
};
// Version 2: the readings the learner corrected, for each page's words.
const char *const version2[] = {
    "CREATE TABLE reading_corrections (page_id INTEGER NOT NULL REFERENCES pages (id),"
    " field INTEGER NOT NULL, start INTEGER NOT NULL, surface TEXT NOT NULL, reading TEXT NOT NULL,"
    " PRIMARY KEY (page_id, field, start, surface))",
};
// Each entry brings the schema from the version before it to its own (index + 1).
const std::span<const char *const> migrations[] = { version1, version2 };
// Adding a migration means raising schemaVersion with it. With too high a schemaVersion migrate
// would index past the end of this table, and with too low a one the last entries would not run.
static_assert(std::size(migrations) == StudyStore::schemaVersion);

// SQLite's primary result codes the store tells apart.
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

// SQLite's extended codes carry the primary code in their low eight bits: 267, a kind of
// corruption, gives 267 & 0xff = 11. An error without a native code gives 0.
int primaryCode(const QSqlError &error) { return error.nativeErrorCode().toInt() & 0xff; }

// Tells a file that can't be read as a database from passing trouble such as a lock or a full
// disk. Only damage makes open set the file aside.
bool isDamage(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == sqliteCorrupt || code == sqliteNotADatabase;
}

// Times are stored as whole milliseconds since the epoch. A NULL column would come out as the
// epoch itself, so a column that may be NULL has to be tested before this is called.
Instant instantOf(const QVariant &value) { return Instant(std::chrono::milliseconds(value.toLongLong())); }

// The reverse of instantOf. It writes the raw tick count, so the two agree only as long as Instant
// ticks in milliseconds.
qint64 msOf(Instant instant) { return instant.time_since_epoch().count(); }

// Qt binds a null text as SQL NULL; the texts of the file are never NULL.
QVariant text(const QString &value) { return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value); }

} // namespace

// The connection and its prepared statements; destroyed before the connection is removed.
struct StudyStore::Connection
{
    // Kept beside the handle because removeDatabase needs the name after the QSqlDatabase object
    // has gone.
    QString name;
    QSqlDatabase database;
    // The statements are optional so that disconnect can destroy them before it closes the
    // database, and so that a read-only connection can go without them.
    std::optional<QSqlQuery> insertPage;
    std::optional<QSqlQuery> insertReview;
    std::optional<QSqlQuery> replaceCard;

    // Call this only once the schema is up to date, since SQLite checks tables and columns while
    // preparing. The read-only paths of open skip it, so code that uses these statements must run
    // on a writable, opened store.
    void prepare()
    {
        insertPage.emplace(database);
        // The upsert returns the id both for a new page and for one already there. With DO NOTHING
        // a known page would return no row, and the title would not follow the latest one given.
        insertPage->prepare(QStringLiteral("INSERT INTO pages (first, second, title) VALUES (?, ?, ?)"
                                           " ON CONFLICT (first, second) DO UPDATE SET title = excluded.title"
                                           " RETURNING id"));
        insertReview.emplace(database);
        // A plain INSERT on purpose of the log's rule: a review_id that is already in the table
        // breaks the UNIQUE constraint, and the caller then rolls its whole transaction back.
        insertReview->prepare(QStringLiteral(
            "INSERT INTO reviews (review_id, page_id, time_ms, grade, time_taken_ms, phase_before, phase_after,"
            " stability_after, difficulty_after, due_after_ms, device_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // page_id is the primary key of cards, so REPLACE leaves one row for a page, holding its
        // newest state.
        replaceCard.emplace(database);
        replaceCard->prepare(
            QStringLiteral("INSERT OR REPLACE INTO cards (page_id, phase, due_ms, stability, difficulty, elapsed_days,"
                           " scheduled_days, learning_step, reps, lapses, last_review_ms, first_review_ms)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    }
};

// Only keeps the path. No file is touched until open or openWithCards is called.
StudyStore::StudyStore(QString path)
    : m_path(std::move(path))
{
}

StudyStore::~StudyStore() { disconnect(); }

// Replaces whatever connection there was. It leaves m_open false even on success, because the
// schema hasn't been looked at yet; the open methods set it once the store can be used.
bool StudyStore::connect(bool readOnly, QString &error)
{
    disconnect();
    auto connection = std::make_unique<Connection>();
    // The object's address makes the name unique among the stores alive in the process, as Qt
    // keeps its connections in one table by name.
    connection->name = QStringLiteral("cardeon-study-%1").arg(reinterpret_cast<quintptr>(this));
    connection->database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
    connection->database.setDatabaseName(m_path);
    // Another connection holding the lock is waited for up to 2000 ms before a statement fails as
    // busy.
    connection->database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    // Handed to the member before opening, so that disconnect can clean up a connection that
    // failed to open as well.
    m_connection = std::move(connection);
    if (!m_connection->database.open()) {
        error = m_connection->database.lastError().text();
        disconnect();
        return false;
    }
    // Set only on success, and read by the write methods together with m_open.
    m_readOnly = readOnly;
    return true;
}

// Does nothing without a connection, so it may be called at any time. The order matters:
// statements first, then the database, then its name in Qt's table.
void StudyStore::disconnect()
{
    if (!m_connection)
        return;
    // Copied, because the struct that holds it is destroyed before removeDatabase uses it.
    const QString name = m_connection->name;
    m_connection->insertPage.reset();
    m_connection->insertReview.reset();
    m_connection->replaceCard.reset();
    m_connection->database.close();
    // Destroys the last QSqlDatabase handle held here. Qt warns and leaves queries unusable if a
    // connection is removed while handles to it still exist.
    m_connection.reset();
    QSqlDatabase::removeDatabase(name);
    m_open = false;
}

// Connects, checks the schema version, migrates, loads the cards and prepares the statements, in
// that order. If writing fails it falls back to a read-only connection with m_open false: the
// cards and the log can still be read, while the write methods refuse. The message is left alone
// when the outcome is Ready.
StudyOpenOutcome StudyStore::open(const FsrsScheduler &scheduler, QString &message)
{
    m_cards.clear();
    m_damageSeen = false;
    QString error;
    const QFileInfo file(m_path);
    const QString shownPath = QDir::toNativeSeparators(m_path);
    // Captures error by reference, so the message shows what error holds when the lambda is
    // called, not when it is made.
    const auto unwritable = [&] {
        message
            = tr("学習の記録 %1 に書き込めません（%2）。採点はメモリーに保ち、書き込めるようになったら書き込みます。")
                  .arg(shownPath, error);
        return StudyOpenOutcome::Unwritable;
    };
    // recoverFromDamage calls open again on a new file, so m_open tells here whether that second
    // opening worked. An empty copy means that the damaged file could not be moved away.
    const auto damaged = [&] {
        const QString copy = recoverFromDamage(scheduler);
        if (copy.isEmpty() || !m_open)
            return unwritable();
        message = tr("学習の記録 %1 が壊れていたため %2 に写し、新しく始めました。読み取れた採点は引き継ぎました。")
                      .arg(shownPath, QDir::toNativeSeparators(copy));
        return StudyOpenOutcome::DamagedSetAside;
    };
    // connect runs only if the folder exists or could be made, because SQLite creates a missing
    // file but not a missing folder.
    if (!QDir().mkpath(file.absolutePath()) || !connect(false, error)) {
        // A folder that refuses: read what is there, if anything, and keep grades in memory.
        QString readError;
        // A separate readError keeps the first failure, the one that stopped writing, for the
        // message.
        if (file.exists() && connect(true, readError))
            loadCards(readError);
        // Empty when mkpath failed, since connect then never ran to fill it.
        if (error.isEmpty())
            error = tr("フォルダーを作れません");
        return unwritable();
    }
    QSqlQuery query(m_connection->database);
    // SQLite reads the file lazily, so connecting succeeds even on a file that is no database.
    // This first read is where a broken header shows.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        error = failure(query.lastError());
        if (m_damageSeen)
            return damaged();
        disconnect();
        return unwritable();
    }
    // A newly created file has user_version 0, so it goes through every migration.
    const int version = query.value(0).toInt();
    query = QSqlQuery();
    // Migrations only go upwards. With schemaVersion 2, a file marked 3 may have a layout this
    // code doesn't know, so it is not migrated.
    if (version > schemaVersion) {
        connect(true, error);
        loadCards(error);
        m_open = true;
        message = tr("学習の記録 %1 は新しい版の cardeon で書かれています。読むだけにして、採点は記録しません。")
                      .arg(shownPath);
        return StudyOpenOutcome::NewerSchemaReadOnly;
    }
    const bool ready = readyToWrite(version, error);
    // The cards are loaded only after the migrations, which create the tables the query joins.
    // Either step may have set m_damageSeen through failure.
    if (!ready || !loadCards(error)) {
        if (m_damageSeen)
            return damaged();
        // Not damage, so the file stays where it is and is tried again for reading only. Cards
        // loaded a second time overwrite the same keys in m_cards.
        const bool readable = connect(true, error) && loadCards(error);
        if (!readable)
            disconnect();
        m_open = false;
        return unwritable();
    }
    // Last, because the statements name tables that exist for certain only after readyToWrite.
    m_connection->prepare();
    m_open = true;
    return StudyOpenOutcome::Ready;
}

bool StudyStore::readyToWrite(int version, QString &error)
{
    QSqlQuery query(m_connection->database);
    // WAL lets readers go on while a write runs, and FULL syncs the log at each commit, so a
    // committed grade survives a power cut. Foreign keys are off by default in SQLite and must be
    // turned on for each connection.
    const bool ready = query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
        && query.exec(QStringLiteral("PRAGMA synchronous=FULL"))
        && query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!ready) {
        error = failure(query.lastError());
        return false;
    }
    return migrate(version, error);
}

// The short way in for a caller that already holds the cards: they are taken over without being
// compared with the file, so they must match its cards table. Unlike open it makes no folder,
// recovers no damage and accepts only a file at exactly schemaVersion.
StudyOpenOutcome StudyStore::openWithCards(CardCache cards, QString &message)
{
    QString error;
    if (!connect(false, error)) {
        message = error;
        return StudyOpenOutcome::Unwritable;
    }
    QSqlQuery query(m_connection->database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()
        || query.value(0).toInt() != schemaVersion) {
        disconnect();
        return StudyOpenOutcome::Unwritable;
    }
    query.finish();
    if (!readyToWrite(schemaVersion, error)) {
        disconnect();
        message = error;
        return StudyOpenOutcome::Unwritable;
    }
    m_cards = std::move(cards);
    m_connection->prepare();
    m_open = true;
    return StudyOpenOutcome::Ready;
}

// Each version is a transaction of its own, so a failure leaves the file at the last complete
// version and the next open goes on from there. From version 0, migrations[0] leads to 1 and
// migrations[1] to 2; from version 1 only the second runs.
bool StudyStore::migrate(int fromVersion, QString &error)
{
    for (int version = fromVersion; version < schemaVersion; ++version) {
        QSqlQuery query(m_connection->database);
        // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows here and not
        // halfway through the statements.
        bool done = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const char *statement : migrations[version])
            done = done && query.exec(QString::fromLatin1(statement));
        // The version number is part of the same transaction as the tables. Written outside it, a
        // crash in between could leave new tables under the old number, and the next CREATE TABLE
        // would fail.
        done = done && query.exec(QStringLiteral("PRAGMA user_version=%1").arg(version + 1))
            && query.exec(QStringLiteral("COMMIT"));
        if (!done) {
            // After the first failure the && chain runs nothing more on this query, so lastError
            // still belongs to the statement that failed.
            error = failure(query.lastError());
            QSqlQuery(m_connection->database).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

// Turns an error into text and, as a side effect, remembers damage in m_damageSeen. The flag stays
// set until the next open, which uses it to choose between recovery and the read-only fallback.
QString StudyStore::failure(const QSqlError &error)
{
    if (isDamage(error))
        m_damageSeen = true;
    return error.text();
}

// Adds the file's cards to m_cards without clearing it first. On an error in mid-read it returns
// false, and the rows read so far stay in the cache.
bool StudyStore::loadCards(QString &error)
{
    QSqlQuery query(m_connection->database);
    // Forward-only spares Qt from keeping every row in memory for moving back.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT p.id, p.first, p.second, p.title, c.phase, c.due_ms, c.stability, c.difficulty, c.elapsed_days,"
            " c.scheduled_days, c.learning_step, c.reps, c.lapses, c.last_review_ms, c.first_review_ms"
            " FROM cards c JOIN pages p ON p.id = c.page_id"))) {
        error = failure(query.lastError());
        return false;
    }
    while (query.next()) {
        // The texts were normalised when written.
        const PageKey key = PageKey::ofNormalised(query.value(1).toString(), query.value(2).toString());
        StoredCard card;
        card.title = query.value(3).toString();
        // Clamped before the cast so that an odd number in the file can't become an enum value
        // outside 0 to 3: a stored 7 is read as 3.
        card.state.phase = static_cast<CardPhase>(std::clamp(query.value(4).toInt(), 0, 3));
        card.state.due = instantOf(query.value(5));
        card.state.stability = query.value(6).toDouble();
        card.state.difficulty = query.value(7).toDouble();
        card.state.elapsedDays = query.value(8).toInt();
        card.state.scheduledDays = query.value(9).toInt();
        card.state.learningStep = query.value(10).toInt();
        card.state.reps = query.value(11).toInt();
        card.state.lapses = query.value(12).toInt();
        // NULL stands for no last review. Without the test it would turn into a review at the
        // epoch.
        if (!query.value(13).isNull())
            card.state.lastReview = instantOf(query.value(13));
        card.firstReview = instantOf(query.value(14));
        m_cards.cardFor(key, card.firstReview) = card;
    }
    // next returns false at the end of the rows and on an error alike, so only lastError shows
    // whether the whole table was read.
    if (query.lastError().isValid()) {
        error = failure(query.lastError());
        return false;
    }
    return true;
}

// Takes the native code as text, as QSqlError gives it. Only 11 and 26 count as Damaged; a busy
// file (5), a broken constraint (19) or an empty text, which becomes 0, is Refused.
StudyStore::WriteResult StudyStore::classify(const QString &nativeCode) const
{
    const int code = nativeCode.toInt() & 0xff;
    return code == sqliteCorrupt || code == sqliteNotADatabase ? WriteResult::Damaged : WriteResult::Refused;
}

// Finds or creates the page's row and updates its title on the way. It uses the prepared
// insertPage, so it needs a writable connection.
std::optional<qint64> StudyStore::pageId(const PageKey &key, const QString &title, QString &error)
{
    QSqlQuery &query = *m_connection->insertPage;
    query.addBindValue(text(key.first()));
    query.addBindValue(text(key.second()));
    query.addBindValue(text(title));
    if (!query.exec() || !query.next()) {
        // The code comes first, then a space, then the text. Callers cut the code back out with
        // section(' ', 0, 0) for classify, so every error on these paths has to keep this form.
        error = query.lastError().nativeErrorCode() + u' ' + query.lastError().text();
        query.finish();
        return std::nullopt;
    }
    const qint64 id = query.value(0).toLongLong();
    // The RETURNING row leaves the statement unfinished. SQLite refuses to COMMIT while a writing
    // statement is still in progress, so it is reset here.
    query.finish();
    return id;
}

// Looks up the page first, then writes the row. The overload that takes an id serves callers that
// already have it.
bool StudyStore::writeRecord(const ReviewRecord &record, QString &error)
{
    const std::optional<qint64> id = pageId(record.key, record.title, error);
    return id && writeRecord(record, *id, error);
}

// Spares a long batch one upsert per review: a page reaches the database once, with the title of
// its first call, and later calls take the id from the hash. Failed lookups are not remembered.
std::optional<qint64> StudyStore::cachedPageId(
    QHash<PageKey, qint64> &ids, const PageKey &key, const QString &title, QString &error)
{
    if (const auto known = ids.constFind(key); known != ids.cend())
        return *known;
    const std::optional<qint64> id = pageId(key, title, error);
    if (id)
        ids.insert(key, *id);
    return id;
}

// Adds one row to the log inside the caller's transaction. The values must be bound in the order
// of the columns in prepare, since the placeholders have no names.
bool StudyStore::writeRecord(const ReviewRecord &record, qint64 id, QString &error)
{
    // The statement is reused: after exec, addBindValue starts again at the first placeholder.
    QSqlQuery &query = *m_connection->insertReview;
    query.addBindValue(record.reviewId);
    query.addBindValue(id);
    query.addBindValue(msOf(record.time));
    query.addBindValue(static_cast<int>(record.grade));
    query.addBindValue(record.timeTakenMs);
    query.addBindValue(static_cast<int>(record.before.phase));
    query.addBindValue(static_cast<int>(record.after.phase));
    query.addBindValue(record.after.stability);
    query.addBindValue(record.after.difficulty);
    query.addBindValue(msOf(record.after.due));
    query.addBindValue(record.deviceId);
    if (!query.exec()) {
        error = query.lastError().nativeErrorCode() + u' ' + query.lastError().text();
        return false;
    }
    return true;
}

bool StudyStore::writeCard(const PageKey &key, const StoredCard &card, QString &error)
{
    const std::optional<qint64> id = pageId(key, card.title, error);
    return id && writeCard(card, *id, error);
}

// Stores the card's state under a page id that must already exist, as the foreign key demands. The
// title isn't written here; it belongs to pages and went in through pageId.
bool StudyStore::writeCard(const StoredCard &card, qint64 id, QString &error)
{
    QSqlQuery &query = *m_connection->replaceCard;
    const CardState &state = card.state;
    query.addBindValue(id);
    query.addBindValue(static_cast<int>(state.phase));
    query.addBindValue(msOf(state.due));
    query.addBindValue(state.stability);
    query.addBindValue(state.difficulty);
    query.addBindValue(state.elapsedDays);
    query.addBindValue(state.scheduledDays);
    query.addBindValue(state.learningStep);
    query.addBindValue(state.reps);
    query.addBindValue(state.lapses);
    // A typed null is bound as SQL NULL, which loadCards reads back as no last review.
    query.addBindValue(state.lastReview ? QVariant(msOf(*state.lastReview)) : QVariant(QMetaType(QMetaType::LongLong)));
    query.addBindValue(msOf(card.firstReview));
    if (!query.exec()) {
        error = query.lastError().nativeErrorCode() + u' ' + query.lastError().text();
        return false;
    }
    return true;
}

// Writes reviews and the cards that follow from them in one transaction, so the log and the cards
// table change together or not at all. Records of the same page must come in time order, because
// the last one's state becomes the card.
StudyStore::WriteResult StudyStore::write(const QList<ReviewRecord> &records, QString &error, const StoredCard *card)
{
    if (!m_open || m_readOnly) {
        error = tr("読み取り専用です");
        return WriteResult::Refused;
    }
    QSqlQuery control(m_connection->database);
    if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error = control.lastError().text();
        return classify(control.lastError().nativeErrorCode());
    }
    // Collects one card per page, so a page with five reviews in the list gets five log rows but a
    // single card write.
    QHash<PageKey, StoredCard> changed;
    bool done = true;
    for (const ReviewRecord &record : records) {
        if (!writeRecord(record, error)) {
            done = false;
            break;
        }
        auto target = changed.find(record.key);
        if (target == changed.end()) {
            // A page already in the cache keeps its first review time; for a new one it is the
            // time of its first record in this list.
            const StoredCard *known = m_cards.find(record.key);
            target = changed.insert(record.key, StoredCard {});
            target->firstReview = known ? known->firstReview : record.time;
        }
        target->title = record.title;
        target->state = record.after;
    }
    // A card given by the caller takes the place of the one derived from the records, for the page
    // of the first record only.
    if (done && card && !records.isEmpty())
        changed[records.first().key] = *card;
    for (auto it = changed.cbegin(); done && it != changed.cend(); ++it)
        done = writeCard(it.key(), it.value(), error);
    if (done && !control.exec(QStringLiteral("COMMIT"))) {
        error = control.lastError().nativeErrorCode() + u' ' + control.lastError().text();
        done = false;
    }
    if (!done) {
        QSqlQuery(m_connection->database).exec(QStringLiteral("ROLLBACK"));
        // The code in front of the error text decides between Damaged and Refused.
        return classify(error.section(u' ', 0, 0));
    }
    // The cache follows only after COMMIT, so a failed write leaves m_cards as it was.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        m_cards.cardFor(it.key(), it.value().firstReview) = it.value();
    return WriteResult::Written;
}

// The batch form: the caller supplies the finished cards, and none are derived from the records.
// Cards of other pages stay as they are, in the file and in the cache.
StudyStore::WriteResult StudyStore::write(
    const QList<ReviewRecord> &records, const QHash<PageKey, StoredCard> &cards, QString &error)
{
    if (!m_open || m_readOnly) {
        error = tr("読み取り専用です");
        return WriteResult::Refused;
    }
    QSqlQuery control(m_connection->database);
    if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error = control.lastError().text();
        return classify(control.lastError().nativeErrorCode());
    }
    // A long history is written in one go: its pages stay in memory (up to 256 MiB, and only as
    // many as it needs) rather than being written to the log again and again as the indexes grow.
    QSqlQuery(m_connection->database).exec(QStringLiteral("PRAGMA cache_size = -262144"));
    QHash<PageKey, qint64> ids;
    ids.reserve(cards.size());
    bool done = true;
    // Cards go before the records, so where both name a page it is the card's title that is
    // stored; cachedPageId ignores the later ones.
    for (auto it = cards.cbegin(); done && it != cards.cend(); ++it) {
        const std::optional<qint64> id = cachedPageId(ids, it.key(), it->title, error);
        done = id && writeCard(it.value(), *id, error);
    }
    // Gives an id to pages that have reviews but no card in the hash too. writeRecords only looks
    // ids up, and a missing key would yield 0.
    for (qsizetype at = 0; done && at < records.size(); ++at) {
        const ReviewRecord &record = records[at];
        const std::optional<qint64> id = cachedPageId(ids, record.key, record.title, error);
        done = id.has_value();
    }
    done = done && writeRecords(records, ids, error);
    const WriteResult result = commitOrRollBack(done, error);
    // Back to SQLite's usual size whether the write succeeded or not. A negative cache_size counts
    // KiB, so this is about 2 MB.
    QSqlQuery(m_connection->database).exec(QStringLiteral("PRAGMA cache_size = -2000"));
    if (result == WriteResult::Written)
        for (auto it = cards.cbegin(); it != cards.cend(); ++it)
            m_cards.cardFor(it.key(), it.value().firstReview) = it.value();
    return result;
}

// Runs inside the caller's transaction and neither commits nor rolls back. Every record's page
// must already be in ids.
bool StudyStore::writeRecords(const QList<ReviewRecord> &records, const QHash<PageKey, qint64> &ids, QString &error)
{
    // Straight through SQLite, on the connection Qt SQL holds: a history of hundreds of
    // thousands of reviews would spend most of its time in QVariant otherwise.
    const QVariant handle = m_connection->database.driver()->handle();
    // The variant holds the pointer itself, so constData points to a sqlite3*, which is read from
    // there. The type name is checked first because another driver's handle would be something
    // else.
    sqlite3 *db
        = qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(handle.constData()) : nullptr;
    // Without a native handle the rows go through the prepared Qt statement: slower, with the same
    // result.
    if (!db) {
        for (const ReviewRecord &record : records) {
            if (!writeRecord(record, ids.value(record.key), error))
                return false;
        }
        return true;
    }
    sqlite3_stmt *raw = nullptr;
    // Builds the same form of error as pageId, code first, so that commitOrRollBack can classify
    // it.
    const auto fail = [&] {
        error = QString::number(sqlite3_extended_errcode(db)) + u' ' + QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    };
    if (sqlite3_prepare_v2(db,
            "INSERT INTO reviews (review_id, page_id, time_ms, grade, time_taken_ms, phase_before, phase_after,"
            " stability_after, difficulty_after, due_after_ms, device_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &raw, nullptr)
        != SQLITE_OK)
        return fail();
    // Finalizes the statement on every way out. On failure the error text has already been fetched
    // by then.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    for (const ReviewRecord &record : records) {
        // SQLITE_STATIC makes SQLite use these bytes without copying them, so both arrays must
        // live until the step is done. That is why they are named variables and not temporaries in
        // the bind calls.
        const QByteArray reviewId = record.reviewId.toUtf8();
        const QByteArray deviceId = record.deviceId.toUtf8();
        sqlite3_bind_text(raw, 1, reviewId.constData(), static_cast<int>(reviewId.size()), SQLITE_STATIC);
        sqlite3_bind_int64(raw, 2, ids.value(record.key));
        sqlite3_bind_int64(raw, 3, msOf(record.time));
        sqlite3_bind_int(raw, 4, static_cast<int>(record.grade));
        sqlite3_bind_int64(raw, 5, record.timeTakenMs);
        sqlite3_bind_int(raw, 6, static_cast<int>(record.before.phase));
        sqlite3_bind_int(raw, 7, static_cast<int>(record.after.phase));
        sqlite3_bind_double(raw, 8, record.after.stability);
        sqlite3_bind_double(raw, 9, record.after.difficulty);
        sqlite3_bind_int64(raw, 10, msOf(record.after.due));
        sqlite3_bind_text(raw, 11, deviceId.constData(), static_cast<int>(deviceId.size()), SQLITE_STATIC);
        const int step = sqlite3_step(raw);
        // Needed before the next round can bind new values. After a failed step the reset reports
        // the same error again, so fail still reads the right one.
        sqlite3_reset(raw);
        if (step != SQLITE_DONE)
            return fail();
    }
    return true;
}

// Ends the transaction that the batch write began. If done is false, error must already start with
// the native code; a failing COMMIT is put into the same form and rolled back too.
StudyStore::WriteResult StudyStore::commitOrRollBack(bool done, QString &error)
{
    QSqlQuery control(m_connection->database);
    if (done && !control.exec(QStringLiteral("COMMIT"))) {
        error = control.lastError().nativeErrorCode() + u' ' + control.lastError().text();
        done = false;
    }
    if (done)
        return WriteResult::Written;
    QSqlQuery(m_connection->database).exec(QStringLiteral("ROLLBACK"));
    return classify(error.section(u' ', 0, 0));
}

// Updates the cache alone and leaves the file untouched, so it works without a connection. With
// several records of one page, the last in the list wins.
void StudyStore::keep(const QList<ReviewRecord> &records)
{
    for (const ReviewRecord &record : records) {
        StoredCard &card = m_cards.cardFor(record.key, record.time);
        card.title = record.title;
        card.state = record.after;
    }
}

// Oldest first, with the row id settling equal times. The before and after states are not filled
// in. It asks only for a connection, so it also works when the store has fallen back to reading.
QList<ReviewRecord> StudyStore::reviewsOf(const PageKey &key, QString &error)
{
    QList<ReviewRecord> reviews;
    if (!m_connection)
        return reviews;
    QSqlQuery query(m_connection->database);
    query.prepare(QStringLiteral(
        "SELECT r.review_id, r.time_ms, r.grade, r.time_taken_ms, r.device_id, p.title FROM reviews r"
        " JOIN pages p ON p.id = r.page_id WHERE p.first = ? AND p.second = ? ORDER BY r.time_ms, r.id"));
    query.addBindValue(key.first());
    query.addBindValue(key.second());
    if (!query.exec()) {
        error = query.lastError().text();
        return reviews;
    }
    while (query.next()) {
        ReviewRecord record;
        record.reviewId = query.value(0).toString();
        record.key = key;
        record.time = instantOf(query.value(1));
        // Keeps the cast within the four grades, 1 to 4.
        record.grade = static_cast<Grade>(std::clamp(query.value(2).toInt(), 1, 4));
        record.timeTakenMs = query.value(3).toLongLong();
        record.deviceId = query.value(4).toString();
        record.title = query.value(5).toString();
        reviews.append(record);
    }
    return reviews;
}

// The limit is inclusive: a review at exactly since is part of the result. Without a connection
// the list is empty and error is left alone.
QList<StudyStore::LoggedReview> StudyStore::reviewsSince(Instant since, QString &error)
{
    QList<LoggedReview> reviews;
    if (!m_connection)
        return reviews;
    QSqlQuery query(m_connection->database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT p.first, p.second, r.time_ms, r.grade, r.phase_before FROM reviews r"
                                 " JOIN pages p ON p.id = r.page_id WHERE r.time_ms >= ? ORDER BY r.time_ms"));
    query.addBindValue(msOf(since));
    if (!query.exec()) {
        error = query.lastError().text();
        return reviews;
    }
    while (query.next())
        reviews.append({ PageKey::ofNormalised(query.value(0).toString(), query.value(1).toString()),
            instantOf(query.value(2)), static_cast<Grade>(std::clamp(query.value(3).toInt(), 1, 4)),
            static_cast<CardPhase>(std::clamp(query.value(4).toInt(), 0, 3)) });
    return reviews;
}

// Works the cards out anew by replaying the whole log through the scheduler, for instance after
// its parameters have changed. The log is only read; the cards table and the cache are replaced.
bool StudyStore::rebuildCards(const FsrsScheduler &scheduler, QString &error)
{
    if (!m_open || m_readOnly)
        return false;
    QSqlQuery query(m_connection->database);
    query.setForwardOnly(true);
    // The scheduler needs each page's reviews from oldest to newest, as each state builds on the
    // one before. Equal times fall back to the order of insertion.
    if (!query.exec(QStringLiteral("SELECT p.first, p.second, p.title, r.time_ms, r.grade FROM reviews r"
                                   " JOIN pages p ON p.id = r.page_id ORDER BY r.page_id, r.time_ms, r.id"))) {
        error = query.lastError().text();
        return false;
    }
    QHash<PageKey, StoredCard> rebuilt;
    while (query.next()) {
        const PageKey key = PageKey::ofNormalised(query.value(0).toString(), query.value(1).toString());
        const Instant time = instantOf(query.value(3));
        auto it = rebuilt.find(key);
        // The first row of a page starts from a default card, and its time is the first review,
        // thanks to the sort order.
        if (it == rebuilt.end()) {
            it = rebuilt.insert(key, StoredCard {});
            it->firstReview = time;
        }
        it->title = query.value(2).toString();
        it->state = scheduler.next(it->state, static_cast<Grade>(std::clamp(query.value(4).toInt(), 1, 4)), time);
    }
    // Closes the read before the write transaction starts on the same connection.
    query.finish();
    QSqlQuery control(m_connection->database);
    if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error = control.lastError().text();
        return false;
    }
    // Allowed here because the append-only triggers guard reviews, not cards. Emptying the table
    // also drops cards for which the log has no review.
    bool done = control.exec(QStringLiteral("DELETE FROM cards"));
    for (auto it = rebuilt.cbegin(); done && it != rebuilt.cend(); ++it)
        done = writeCard(it.key(), it.value(), error);
    if (!done || !control.exec(QStringLiteral("COMMIT"))) {
        // writeCard has already set the error if it failed, so control is asked only when the
        // DELETE or the COMMIT did.
        if (error.isEmpty())
            error = control.lastError().text();
        QSqlQuery(m_connection->database).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    // Swapped only after COMMIT, so a failed rebuild keeps the old cards in memory as in the file.
    m_cards.clear();
    for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
        m_cards.cardFor(it.key(), it.value().firstReview) = it.value();
    return true;
}

// A missing note, a failed query and a missing connection all give a null string; a caller can't
// tell them apart.
QString StudyStore::note(const PageKey &key, const QString &name)
{
    if (!m_connection)
        return {};
    QSqlQuery query(m_connection->database);
    query.prepare(QStringLiteral("SELECT n.value FROM page_notes n JOIN pages p ON p.id = n.page_id"
                                 " WHERE p.first = ? AND p.second = ? AND n.name = ?"));
    query.addBindValue(key.first());
    query.addBindValue(key.second());
    query.addBindValue(name);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// Creates the page's row if needed, so a page can have notes before its first review. The two
// statements are not in one transaction: if the note fails, the page row stays.
StudyStore::WriteResult StudyStore::setNote(
    const PageKey &key, const QString &name, const QString &value, QString &error)
{
    // This starting value is never returned: whenever pageForWrite gives no id it has set the
    // refusal.
    WriteResult refusal = WriteResult::Written;
    const std::optional<qint64> id = pageForWrite(key, refusal, error);
    if (!id)
        return refusal;
    QSqlQuery query(m_connection->database);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO page_notes (page_id, name, value) VALUES (?, ?, ?)"));
    query.addBindValue(*id);
    query.addBindValue(name);
    query.addBindValue(value);
    return executed(query, error);
}

// Sorted by field and then by start. A failed query gives an empty list, the same as a page
// without corrections.
QList<ReadingCorrection> StudyStore::readingCorrections(const PageKey &key)
{
    QList<ReadingCorrection> out;
    if (!m_connection)
        return out;
    QSqlQuery query(m_connection->database);
    query.prepare(QStringLiteral("SELECT c.field, c.start, c.surface, c.reading FROM reading_corrections c"
                                 " JOIN pages p ON p.id = c.page_id WHERE p.first = ? AND p.second = ?"
                                 " ORDER BY c.field, c.start"));
    query.addBindValue(key.first());
    query.addBindValue(key.second());
    if (!query.exec())
        return out;
    while (query.next()) {
        out.append(
            { query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(), query.value(3).toString() });
    }
    return out;
}

// A correction is identified by page, field, start and surface together. Setting it again replaces
// the reading, and the same start with another surface is a separate row.
StudyStore::WriteResult StudyStore::setReadingCorrection(
    const PageKey &key, const ReadingCorrection &correction, QString &error)
{
    WriteResult refusal = WriteResult::Written;
    const std::optional<qint64> id = pageForWrite(key, refusal, error);
    if (!id)
        return refusal;
    QSqlQuery query(m_connection->database);
    // An empty reading takes the correction back: the dictionary's reading comes again.
    query.prepare(correction.reading.isEmpty()
            ? QStringLiteral("DELETE FROM reading_corrections WHERE page_id = ? AND field = ? AND start = ?"
                             " AND surface = ?")
            : QStringLiteral("INSERT OR REPLACE INTO reading_corrections (page_id, field, start, surface, reading)"
                             " VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(*id);
    query.addBindValue(correction.field);
    query.addBindValue(correction.start);
    query.addBindValue(correction.surface);
    // The DELETE has four placeholders and the INSERT five, so the reading is bound only for the
    // latter.
    if (!correction.reading.isEmpty())
        query.addBindValue(correction.reading);
    return executed(query, error);
}

// Empties the table for all pages. The page rows stay, as reviews and notes may refer to them.
StudyStore::WriteResult StudyStore::clearReadingCorrections(QString &error)
{
    if (!m_open || m_readOnly) {
        error = tr("読み取り専用です");
        return WriteResult::Refused;
    }
    QSqlQuery query(m_connection->database);
    query.prepare(QStringLiteral("DELETE FROM reading_corrections"));
    return executed(query, error);
}

// The common gate for writes that hang on a page: it refuses on a closed or read-only store and
// otherwise gives the page's id. When it returns nothing, refusal and error say why.
std::optional<qint64> StudyStore::pageForWrite(const PageKey &key, WriteResult &refusal, QString &error)
{
    if (!m_open || m_readOnly) {
        error = tr("読み取り専用です");
        refusal = WriteResult::Refused;
        return std::nullopt;
    }
    const StoredCard *known = m_cards.find(key);
    // The upsert overwrites the title, so the cached one is passed along to keep it.
    const std::optional<qint64> id = pageId(key, known ? known->title : QString(), error);
    if (!id)
        refusal = classify(error.section(u' ', 0, 0));
    return id;
}

// Runs a query that is already bound. The native code goes straight to classify, so the error text
// needs no code in front.
StudyStore::WriteResult StudyStore::executed(QSqlQuery &query, QString &error) const
{
    if (query.exec())
        return WriteResult::Written;
    error = query.lastError().text();
    return classify(query.lastError().nativeErrorCode());
}

// Moves the broken file aside, reads what it can from the copy, opens a new store and replays the
// reviews into it. Returns the copy's path, or an empty string if the file could not be moved;
// whether the new store is usable shows in m_open.
QString StudyStore::recoverFromDamage(const FsrsScheduler &scheduler)
{
    // The file must be closed before it is renamed; Windows refuses to rename an open one.
    disconnect();
    m_cards.clear();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = m_path + QStringLiteral(".damaged-") + stamp;
    // A second recovery within the same second finds the name taken and gets -2 at its end, the
    // next one -3.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = m_path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // The file and its write-ahead log go aside together, so the copy is what was there.
    if (!QFile::rename(m_path, copy))
        return {};
    for (const QString &suffix : { QStringLiteral("-wal"), QStringLiteral("-shm") })
        if (QFileInfo::exists(m_path + suffix))
            QFile::rename(m_path + suffix, copy + suffix);

    // What of the old log can still be read.
    QList<ReviewRecord> records;
    {
        // A name of its own, because open uses the store's usual one again. The inner block ends
        // the query and the handle before removeDatabase is called.
        const QString name = QStringLiteral("cardeon-study-salvage-%1").arg(reinterpret_cast<quintptr>(this));
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            old.setDatabaseName(copy);
            old.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (old.open()) {
                QSqlQuery query(old);
                query.setForwardOnly(true);
                if (query.exec(QStringLiteral(
                        "SELECT r.review_id, p.first, p.second, p.title, r.time_ms, r.grade, r.time_taken_ms,"
                        " r.device_id FROM reviews r JOIN pages p ON p.id = r.page_id ORDER BY r.id"))) {
                    // Stops at the first row that can't be read, and the records gathered until
                    // then are kept.
                    while (query.next()) {
                        ReviewRecord record;
                        record.reviewId = query.value(0).toString();
                        record.key = PageKey::of(query.value(1).toString(), query.value(2).toString());
                        record.title = query.value(3).toString();
                        record.time = instantOf(query.value(4));
                        record.grade = static_cast<Grade>(std::clamp(query.value(5).toInt(), 1, 4));
                        record.timeTakenMs = query.value(6).toLongLong();
                        record.deviceId = query.value(7).toString();
                        records.append(record);
                    }
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    QString message;
    QString error;
    // m_path is free now, so this creates and migrates a new file. It also clears m_cards and
    // m_damageSeen.
    const StudyOpenOutcome outcome = open(scheduler, message);
    if (outcome != StudyOpenOutcome::Ready)
        return copy;
    if (!records.isEmpty()) {
        // Replayed in time order per page, so the states in the new log are the scheduler's.
        std::stable_sort(records.begin(), records.end(),
            [](const ReviewRecord &a, const ReviewRecord &b) { return a.time < b.time; });
        QHash<PageKey, CardState> states;
        for (ReviewRecord &record : records) {
            // A page seen for the first time starts from a default state. The reference lets each
            // result serve as the state before the page's next review.
            CardState &state = states[record.key];
            record.before = state;
            state = scheduler.next(state, record.grade, record.time);
            record.after = state;
        }
        // Fills the new log, the cards table and m_cards in one transaction.
        write(records, error);
    }
    return copy;
}

} // namespace cardeon::study
