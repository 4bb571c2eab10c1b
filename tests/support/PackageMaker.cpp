// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackageMaker.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <memory>

namespace PackageMaker {

namespace {

// Tables made for either schema. The models and decks columns of col carry the note types and
// decks as JSON in the old schema; in the new one they stay empty and the tables of
// newSchemaTables take over. No rows are ever written to graves.
const char *const commonSchema[] = {
    "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null,"
    " ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null,"
    " models text not null, decks text not null, dconf text not null, tags text not null)",
    "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null,"
    " usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null,"
    " flags integer not null, data text not null)",
    "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null,"
    " mod integer not null, usn integer not null, type integer not null, queue integer not null, due integer not null,"
    " ivl integer not null, factor integer not null, reps integer not null, lapses integer not null,"
    " left integer not null, odue integer not null, odid integer not null, flags integer not null, data text not null)",
    "CREATE TABLE revlog (id integer primary key, cid integer not null, usn integer not null, ease integer not null,"
    " ivl integer not null, lastIvl integer not null, factor integer not null, time integer not null,"
    " type integer not null)",
    "CREATE TABLE graves (usn integer not null, oid integer not null, type integer not null)",
};
// The unicase collation is not built into SQLite: creating the indexes and inserting names both
// need it registered on the connection first, which writeCollection() does.
const char *const newSchemaTables[] = {
    "CREATE TABLE notetypes (id integer not null primary key, name text not null COLLATE unicase,"
    " mtime_secs integer not null, usn integer not null, config blob not null)",
    "CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name)",
    "CREATE TABLE fields (ntid integer not null, ord integer not null, name text not null COLLATE unicase,"
    " config blob not null, PRIMARY KEY (ntid, ord)) without rowid",
    "CREATE TABLE decks (id integer primary key not null, name text not null COLLATE unicase,"
    " mtime_secs integer not null, usn integer not null, common blob not null, kind blob not null)",
    "CREATE UNIQUE INDEX idx_decks_name ON decks (name)",
};

// SQLite hands over lengths in bytes and text without a closing zero, hence fromUtf8 with a
// length. Names that differ only in case compare as equal, so the unique indexes refuse "Basic"
// next to "basic".
int compareUnicase(void *, int leftLength, const void *left, int rightLength, const void *right)
{
    return QString::fromUtf8(static_cast<const char *>(left), leftLength)
        .compare(QString::fromUtf8(static_cast<const char *>(right), rightLength), Qt::CaseInsensitive);
}

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The result code is not looked at here: if the SQL fails, the statement is null, SQLite answers
// binds and steps on it with an error, and the first step() returns false.
Statement prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw, &sqlite3_finalize);
}

// For statements that return no rows, where SQLITE_DONE is the only success. The result is taken
// before the reset, which readies the statement for the next row's values.
bool step(sqlite3_stmt *statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

// SQLITE_TRANSIENT makes SQLite copy the text, which it must, as the bytes die when this function
// returns. A null QString is bound as empty text and not as NULL, so it satisfies the "not null"
// columns.
void bindText(sqlite3_stmt *statement, int at, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, at, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// Builds an object keyed by the type's id as text. A field's ord is its position in the list:
// fields Front and Back become ord 0 and ord 1.
QString modelsJson(const Package &package)
{
    QJsonObject models;
    for (const NoteType &type : package.types) {
        QJsonArray fields;
        for (int at = 0; at < type.fields.size(); ++at)
            fields.append(QJsonObject { { QStringLiteral("name"), type.fields[at] }, { QStringLiteral("ord"), at } });
        models.insert(QString::number(type.id),
            QJsonObject { { QStringLiteral("id"), type.id }, { QStringLiteral("name"), type.name },
                { QStringLiteral("flds"), fields } });
    }
    return QString::fromUtf8(QJsonDocument(models).toJson(QJsonDocument::Compact));
}

// Deck names go in unchanged here, with "::" between the levels, unlike in the decks table of the
// new schema.
QString decksJson(const Package &package)
{
    QJsonObject decks;
    for (const auto &[id, name] : package.decks)
        decks.insert(
            QString::number(id), QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("name"), name } });
    return QString::fromUtf8(QJsonDocument(decks).toJson(QJsonDocument::Compact));
}

// The new schema's counterpart of modelsJson() and decksJson(): a row for each type, field and
// deck, with empty blobs for the settings. The three statements are prepared once and bound anew
// for each row.
bool writeTypeTables(sqlite3 *db, const Package &package)
{
    const Statement type = prepare(db, "INSERT INTO notetypes VALUES (?, ?, 0, 0, x'')");
    const Statement field = prepare(db, "INSERT INTO fields VALUES (?, ?, ?, x'')");
    const Statement deck = prepare(db, "INSERT INTO decks VALUES (?, ?, 0, 0, x'', x'')");
    for (const NoteType &noteType : package.types) {
        sqlite3_bind_int64(type.get(), 1, noteType.id);
        bindText(type.get(), 2, noteType.name);
        if (!step(type.get()))
            return false;
        for (int at = 0; at < noteType.fields.size(); ++at) {
            sqlite3_bind_int64(field.get(), 1, noteType.id);
            sqlite3_bind_int(field.get(), 2, at);
            bindText(field.get(), 3, noteType.fields[at]);
            if (!step(field.get()))
                return false;
        }
    }
    for (const auto &[id, name] : package.decks) {
        // The table separates deck levels with the character 0x1f, so "Languages::Japanese" is
        // stored as the two names with that character between them.
        QString stored = name;
        stored.replace(QStringLiteral("::"), QChar(0x1f));
        sqlite3_bind_int64(deck.get(), 1, id);
        bindText(deck.get(), 2, stored);
        if (!step(deck.get()))
            return false;
    }
    return true;
}

// Ids are computed and not stored in the package, so reviews can name their card by the note's
// position. A note's id is firstNote plus its index, and a card's id is twice the note's id plus
// its ord. The second note, 1600000000001, thus has the cards 3200000000002 and 3200000000003.
bool writeRows(sqlite3 *db, const Package &package)
{
    const Statement note = prepare(db, "INSERT INTO notes VALUES (?, 'guid', ?, 0, -1, '', ?, 0, 0, 0, '')");
    const Statement card
        = prepare(db, "INSERT INTO cards VALUES (?, ?, ?, ?, 0, -1, 2, 2, 0, 1, 2500, 1, 0, 0, 0, 0, 0, '')");
    const Statement review = prepare(db, "INSERT INTO revlog VALUES (?, ?, -1, ?, 1, 0, 2500, 4000, ?)");
    constexpr qint64 firstNote = 1600000000000;
    for (std::size_t at = 0; at < package.notes.size(); ++at) {
        const Note &made = package.notes[at];
        const auto id = firstNote + static_cast<qint64>(at);
        sqlite3_bind_int64(note.get(), 1, id);
        sqlite3_bind_int64(note.get(), 2, made.typeId);
        // The fields of a note share one column, joined by the character 0x1f.
        bindText(note.get(), 3, made.fields.join(QChar(0x1f)));
        if (!step(note.get()))
            return false;
        // Every note gets two cards, ord 0 and 1, whatever its type; doubling the note's id leaves
        // room for exactly these two without a clash.
        for (int ord = 0; ord < 2; ++ord) {
            sqlite3_bind_int64(card.get(), 1, id * 2 + ord);
            sqlite3_bind_int64(card.get(), 2, id);
            sqlite3_bind_int64(card.get(), 3, made.deckId);
            sqlite3_bind_int(card.get(), 4, ord);
            if (!step(card.get()))
                return false;
        }
    }
    for (const Review &made : package.reviews) {
        // The review's time is its primary key, so two reviews with the same timeMs make the
        // insert, and with it the whole package, fail.
        sqlite3_bind_int64(review.get(), 1, made.timeMs);
        // Has to follow the card ids above: note 1 with cardOrd 1 gives 1600000000001 * 2 + 1 =
        // 3200000000003.
        sqlite3_bind_int64(review.get(), 2, (firstNote + made.note) * 2 + made.cardOrd);
        sqlite3_bind_int(review.get(), 3, made.ease);
        sqlite3_bind_int(review.get(), 4, made.type);
        if (!step(review.get()))
            return false;
    }
    return true;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Writes the whole database in one transaction; on an early return the connection closes without
// COMMIT and SQLite rolls the rows back. The old file is removed first, since the CREATE TABLE
// statements would fail on one that already has the tables.
bool writeCollection(const Package &package, const QString &path, bool newSchema)
{
    QFile::remove(path);
    sqlite3 *raw = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &raw) != SQLITE_OK)
        return false;
    // Declared before the statements, so that it is destroyed after them: sqlite3_close refuses a
    // connection that still has open statements.
    const Database db(raw, &sqlite3_close);
    sqlite3_create_collation(raw, "unicase", SQLITE_UTF8, nullptr, &compareUnicase);
    // Without a write-ahead log all the data is in the one file, which writePackage() then reads
    // as plain bytes. The mode is set before BEGIN because SQLite cannot switch it to or from that
    // log inside a transaction.
    sqlite3_exec(raw, "PRAGMA journal_mode = DELETE; BEGIN", nullptr, nullptr, nullptr);
    for (const char *sql : commonSchema) {
        if (sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    if (newSchema) {
        for (const char *sql : newSchemaTables) {
            if (sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
    }
    const Statement col
        = prepare(raw, "INSERT INTO col VALUES (1, 1500000000, 0, 0, ?, 0, 0, 0, '{}', ?, ?, '{}', '{}')");
    sqlite3_bind_int(col.get(), 1, newSchema ? 18 : 11);
    bindText(col.get(), 2, newSchema ? QString() : modelsJson(package));
    bindText(col.get(), 3, newSchema ? QString() : decksJson(package));
    if (!step(col.get()) || (newSchema && !writeTypeTables(raw, package)) || !writeRows(raw, package))
        return false;
    return sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool writeZip(const QString &path, const std::vector<std::pair<QByteArray, QByteArray>> &entries, bool deflate)
{
    QFile::remove(path);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto &[name, bytes] : entries) {
        // The final 0 leaves the bytes with the caller: libzip does not copy them and reads them
        // only in zip_close(), so the entries must live until then.
        zip_source_t *source
            = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        // The archive takes over the source only when the add succeeds, so on failure it is freed
        // here. A second entry with the same name is such a failure.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
    }
    return zip_close(archive) == 0;
}

// The buffer starts at the largest size the result can have and is then cut to the real one. Even
// empty input compresses to a few bytes, so an empty result means an error.
QByteArray zstdCompress(const QByteArray &bytes)
{
    QByteArray out(
        static_cast<qsizetype>(ZSTD_compressBound(static_cast<std::size_t>(bytes.size()))), Qt::Uninitialized);
    const std::size_t size = ZSTD_compress(
        out.data(), static_cast<std::size_t>(out.size()), bytes.constData(), static_cast<std::size_t>(bytes.size()), 3);
    out.resize(ZSTD_isError(size) != 0 ? 0 : static_cast<qsizetype>(size));
    return out;
}

// The version goes in as one raw byte and not as a digit: version 3 gives the bytes 08 03.
QByteArray metaMessage(int version) { return QByteArray { "\x08" } + char(version); }

// The version decides name and form of the collection: 1 and 2 store the old schema's file as it
// is, 3 the new schema's file compressed with zstd. The databases are made in a temporary folder
// and read into entries, which owns the bytes until writeZip() has closed the archive.
bool writePackage(const Package &package, const QString &path)
{
    const QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real"));
    if (!writeCollection(package, real, package.version == 3))
        return false;
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    if (package.version == 3) {
        entries.emplace_back("collection.anki21b", zstdCompress(readAll(real)));
    } else {
        entries.emplace_back(package.version == 2 ? "collection.anki21" : "collection.anki2", readAll(real));
    }
    // Version 1 is left out because its real collection already has the name collection.anki2, and
    // writeZip() would refuse the second entry.
    if (package.placeholder && package.version > 1) {
        Package placeholder;
        // One note with the placeholder text and an empty second field, always in the old schema,
        // whatever the package's version.
        placeholder.notes = { Note { { placeholderText, QString() } } };
        const QString file = folder.filePath(QStringLiteral("placeholder"));
        if (!writeCollection(placeholder, file, false))
            return false;
        entries.emplace_back("collection.anki2", readAll(file));
    }
    if (package.meta && package.version == 3)
        entries.emplace_back("meta", metaMessage(package.version));
    entries.emplace_back("media", package.version == 3 ? QByteArray() : QByteArray("{}"));
    return writeZip(path, entries);
}

} // namespace PackageMaker
