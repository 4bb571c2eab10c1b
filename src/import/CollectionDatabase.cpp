// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/CollectionDatabase.h"

#include "import/ImportProgress.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace cardeon::import {

namespace {

// The separator of a note's fields, and of a deck name's parts in the newer schema.
constexpr char16_t unitSeparator = 0x1f;
// The review log's kinds of review and the answers the scheduler takes.
constexpr int cramReview = 3;
// An answer within these bounds, both included, is cast straight to study::Grade in readReviews,
// so they must stay in step with that enum's values.
constexpr int firstGrade = 1;
constexpr int lastGrade = 4;
// The ids of imported reviews: name-based UUIDs in a space of their own.
const QUuid reviewSpace(QStringLiteral("{3f7b2c1e-8d4a-4b6e-9c0f-5a1d2e3b4c5d}"));

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The text is fetched before its length, because sqlite3_column_text may convert the value and so
// change the byte count. A NULL column gives a null pointer and length 0, hence an empty string.
// The result is a copy that outlives the next step of the statement.
QString textAt(sqlite3_stmt *statement, int column)
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(statement, column));
}

// The newer schema compares names with a collation of its own; any case-blind order will do to
// read them.
int compareUnicase(void * /*unused*/, int leftLength, const void *left, int rightLength, const void *right)
{
    // SQLite hands over lengths, and the bytes need not end in a NUL, so the lengths must be
    // passed on.
    const QString a = QString::fromUtf8(static_cast<const char *>(left), leftLength);
    const QString b = QString::fromUtf8(static_cast<const char *>(right), rightLength);
    return a.compare(b, Qt::CaseInsensitive);
}

// Turns a name stored as "A", 0x1f, "B" into "A::B". Just the names from the decks table pass
// through here; those from the JSON in col are taken as they stand.
QString deckName(QString name)
{
    name.replace(QChar(unitSeparator), QStringLiteral("::"));
    return name;
}

} // namespace

CollectionDatabase::~CollectionDatabase()
{
    // SQLite usually sets the handle even when opening fails, so this also closes a failed open.
    // The statements are locals of the reading methods and are finalized by now, which
    // sqlite3_close needs in order to succeed.
    if (m_db)
        sqlite3_close(m_db);
}

// Has to be called before anything else uses the connection, since the next SQLite call may
// replace the message. In a return statement it runs before the local Statement is finalized.
ImportError CollectionDatabase::fail(ImportError error)
{
    m_detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    return error;
}

bool CollectionDatabase::hasTable(const char *name)
{
    sqlite3_stmt *raw = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &raw, nullptr);
    const Statement statement(raw, &sqlite3_finalize);
    // A query that cannot be prepared counts as "no such table"; the caller is not told the
    // difference.
    if (!raw)
        return false;
    // SQLITE_STATIC makes SQLite keep the pointer without a copy, so name must outlive the
    // statement, which ends with this method. Parameters count from 1, result columns from 0.
    sqlite3_bind_text(raw, 1, name, -1, SQLITE_STATIC);
    return sqlite3_step(raw) == SQLITE_ROW;
}

// Runs the stages in the order their lookups need: decks before cards, notes before cards, cards
// before reviews. Each stage appends to the collection, so after an error or a cancel it holds
// whatever was read up to then.
ImportError CollectionDatabase::read(const QString &path, Collection &collection, ImportProgress &progress)
{
    // Immutable: the file is read as it is, with no lock, journal or write-ahead log beside it.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    // SQLITE_OPEN_URI makes SQLite parse the address with its immutable option. The
    // percent-encoding keeps a '?', '#' or '%' in the path from being taken for syntax, while '/'
    // stays as it is.
    if (sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Keeps views and other schema expressions stored in the file from calling SQL functions that
    // are not marked innocuous.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Must be registered before the tables that use it are queried: SQLite reports an error for a
    // query that needs a collation it does not know.
    sqlite3_create_collation(m_db, "unicase", SQLITE_UTF8, nullptr, &compareUnicase);
    // A file whose first page is no database (damaged, encrypted) fails here.
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    if (!hasTable("notes") || !hasTable("cards") || !hasTable("col")) {
        // The file is a readable database but lacks a required table, so there is no SQLite
        // message to pass on.
        m_detail.clear();
        return ImportError::DamagedDatabase;
    }
    QHash<qint64, QString> decks;
    QString identity;
    if (const ImportError error = readTypesAndDecks(collection, decks, identity); error != ImportError::None)
        return error;
    QHash<qint64, int> noteIndex;
    if (const ImportError error = readNotes(collection, noteIndex, progress); error != ImportError::None)
        return error;
    QHash<qint64, int> cardNotes;
    if (const ImportError error = readCards(collection, noteIndex, decks, cardNotes); error != ImportError::None)
        return error;
    // The review log is optional: without it the notes are imported with no reviews.
    if (hasTable("revlog")) {
        if (const ImportError error = readReviews(collection, cardNotes, identity, progress);
            error != ImportError::None)
            return error;
    }
    return ImportError::None;
}

ImportError CollectionDatabase::readTypesAndDecks(
    Collection &collection, QHash<qint64, QString> &decks, QString &identity)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT crt, models, decks FROM col LIMIT 1", -1, &raw, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    const Statement statement(raw, &sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return fail(ImportError::DamagedDatabase);
    // The crt value names the collection; readReviews puts it in front of its review ids.
    identity = QString::number(sqlite3_column_int64(raw, 0));
    // Empty or invalid JSON gives an empty object, so the loop adds no types and no error is
    // raised; the tables read further down can still supply them.
    const QJsonObject models = QJsonDocument::fromJson(textAt(raw, 1).toUtf8()).object();
    for (auto it = models.begin(); it != models.end(); ++it) {
        const QJsonObject model = it.value().toObject();
        NoteType type;
        type.id = it.key().toLongLong();
        type.name = model.value(QLatin1String("name")).toString();
        const QJsonArray fields = model.value(QLatin1String("flds")).toArray();
        std::vector<std::pair<int, QString>> ordered;
        for (const auto &field : std::as_const(fields)) {
            const QJsonObject object = field.toObject();
            ordered.emplace_back(
                object.value(QLatin1String("ord")).toInt(), object.value(QLatin1String("name")).toString());
        }
        // Field names must line up with the parts of a note's text. Entries with ord 1 "Back" and
        // ord 0 "Front" come out as Front, Back; equal or absent ord values keep their order in
        // the array.
        std::stable_sort(
            ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &field : ordered)
            type.fields.append(field.second);
        collection.types.append(type);
    }
    const QJsonObject deckObjects = QJsonDocument::fromJson(textAt(raw, 2).toUtf8()).object();
    for (auto it = deckObjects.begin(); it != deckObjects.end(); ++it)
        decks.insert(it.key().toLongLong(), it.value().toObject().value(QLatin1String("name")).toString());
    if (hasTable("notetypes")) {
        if (const ImportError error = readNoteTypeTables(collection); error != ImportError::None)
            return error;
    }
    // Read after the JSON, so a deck id found in both takes its name from the table.
    if (hasTable("decks"))
        return readDeckTable(decks);
    return ImportError::None;
}

ImportError CollectionDatabase::readNoteTypeTables(Collection &collection)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT id, name FROM notetypes", -1, &raw, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    Statement types(raw, &sqlite3_finalize);
    int step = 0;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW)
        collection.types.append(NoteType { sqlite3_column_int64(raw, 0), textAt(raw, 1), {}, true, false });
    // The loop also ends on a read error, so anything but SQLITE_DONE means the rows were cut
    // short.
    if (step != SQLITE_DONE)
        return fail(ImportError::DamagedDatabase);
    if (sqlite3_prepare_v2(m_db, "SELECT ntid, name FROM fields ORDER BY ntid, ord", -1, &raw, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    // Takes over the second statement and finalizes the first. Until here types still owns the
    // first one, so the return above releases it too.
    types.reset(raw);
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        const qint64 typeId = sqlite3_column_int64(raw, 0);
        // The rows arrive sorted by ord, so appending keeps the field order. A field whose type id
        // is unknown is dropped.
        for (NoteType &type : collection.types) {
            if (type.id == typeId)
                type.fields.append(textAt(raw, 1));
        }
    }
    return step == SQLITE_DONE ? ImportError::None : fail(ImportError::DamagedDatabase);
}

ImportError CollectionDatabase::readDeckTable(QHash<qint64, QString> &decks)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT id, name FROM decks", -1, &raw, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    const Statement statement(raw, &sqlite3_finalize);
    int step = 0;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW)
        decks.insert(sqlite3_column_int64(raw, 0), deckName(textAt(raw, 1)));
    return step == SQLITE_DONE ? ImportError::None : fail(ImportError::DamagedDatabase);
}

ImportError CollectionDatabase::readNotes(
    Collection &collection, QHash<qint64, int> &noteIndex, ImportProgress &progress)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT id, mid, flds FROM notes ORDER BY id", -1, &raw, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    const Statement statement(raw, &sqlite3_finalize);
    int step = 0;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        // The mask is zero at 0, 1024, 2048 and so on, so a cancel is noticed within 1024 notes.
        if ((collection.notes.size() & 1023) == 0 && progress.cancelled())
            return ImportError::Cancelled;
        Note note;
        note.typeId = sqlite3_column_int64(raw, 1);
        // Empty parts are kept, so a blank field still holds its place and later fields match the
        // type's names.
        note.fields = textAt(raw, 2).split(QChar(unitSeparator));
        // The size before push_back is the index the note is about to get. Indexes stay valid when
        // the vector grows, where pointers would not.
        noteIndex.insert(sqlite3_column_int64(raw, 0), static_cast<int>(collection.notes.size()));
        collection.notes.push_back(std::move(note));
    }
    return step == SQLITE_DONE ? ImportError::None : fail(ImportError::DamagedDatabase);
}

ImportError CollectionDatabase::readCards(Collection &collection, const QHash<qint64, int> &noteIndex,
    const QHash<qint64, QString> &decks, QHash<qint64, int> &cardNotes)
{
    sqlite3_stmt *raw = nullptr;
    // The note's first card names its deck.
    if (sqlite3_prepare_v2(m_db, "SELECT id, nid, did FROM cards ORDER BY nid, ord DESC", -1, &raw, nullptr)
        != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    const Statement statement(raw, &sqlite3_finalize);
    int step = 0;
    cardNotes.reserve(static_cast<qsizetype>(collection.notes.size()));
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto note = noteIndex.constFind(sqlite3_column_int64(raw, 1));
        // Such a card is left out of cardNotes, so its gradable reviews are later counted as
        // orphaned.
        if (note == noteIndex.cend())
            continue;
        cardNotes.insert(sqlite3_column_int64(raw, 0), *note);
        // Each card overwrites the deck of the one before. With ord running 2, 1, 0 the card with
        // ord 0 comes last and its deck stays. An unknown deck id gives an empty name.
        collection.notes[static_cast<std::size_t>(*note)].deck = decks.value(sqlite3_column_int64(raw, 2));
    }
    return step == SQLITE_DONE ? ImportError::None : fail(ImportError::DamagedDatabase);
}

ImportError CollectionDatabase::readReviews(
    Collection &collection, const QHash<qint64, int> &cardNotes, const QString &identity, ImportProgress &progress)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM revlog", -1, &raw, nullptr) != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    Statement statement(raw, &sqlite3_finalize);
    // The total serves the progress figure alone, so a failed count becomes 0 rather than an
    // error.
    const qint64 total = sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
    if (sqlite3_prepare_v2(m_db, "SELECT id, cid, ease, type, time FROM revlog ORDER BY id", -1, &raw, nullptr)
        != SQLITE_OK)
        return fail(ImportError::DamagedDatabase);
    statement.reset(raw);
    const QByteArray prefix = identity.toUtf8() + '/';
    qint64 seen = 0;
    int step = 0;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        if ((++seen & 4095) == 0) {
            if (progress.cancelled())
                return ImportError::Cancelled;
            // Covers the span from 200 to 800: with 10000 reviews the first report, at 4096, is
            // 200 + 245 = 445. The lower bound of 1 avoids a division by zero when the count
            // failed.
            progress.report(static_cast<int>(200 + 600 * seen / std::max<qint64>(total, 1)));
        }
        const qint64 id = sqlite3_column_int64(raw, 0);
        const qint64 card = sqlite3_column_int64(raw, 1);
        const int ease = sqlite3_column_int(raw, 2);
        const int type = sqlite3_column_int(raw, 3);
        // Tested before the card lookup, so a review that fails here counts as skipped even if its
        // card has no note, and is not counted twice.
        if (type >= cramReview || ease < firstGrade || ease > lastGrade) {
            ++collection.reviewsSkipped;
            continue;
        }
        const auto note = cardNotes.constFind(card);
        if (note == cardNotes.cend()) {
            ++collection.reviewsOrphaned;
            continue;
        }
        study::ImportedReview review;
        // The row id is used as the review's time in milliseconds, so ORDER BY id also puts each
        // note's reviews oldest first.
        review.review.time = study::Instant(std::chrono::milliseconds(id));
        review.review.grade = static_cast<study::Grade>(ease);
        // A name-based UUID depends on its input alone, so reading the same review again gives the
        // same id. For crt 15, review 160 and card 42 the name is "15/160/42"; changing its form
        // or the name space would change the ids of reviews already imported.
        review.reviewId
            = QUuid::createUuidV5(reviewSpace, prefix + QByteArray::number(id) + '/' + QByteArray::number(card))
                  .toString(QUuid::WithoutBraces);
        // A negative duration is taken as 0.
        review.timeTakenMs = std::max<qint64>(0, sqlite3_column_int64(raw, 4));
        collection.notes[static_cast<std::size_t>(*note)].reviews.push_back(std::move(review));
    }
    return step == SQLITE_DONE ? ImportError::None : fail(ImportError::DamagedDatabase);
}

} // namespace cardeon::import
