// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Writes packages of the other study program the way it writes them, for the import's tests and
// benchmark: the collection (SQLite, the older schema with note types and decks as JSON in the
// col table, or the newer one with tables of their own), compressed with zstd for the newest
// version, in a zip with its "meta" entry and, beside a newer collection, the placeholder
// collection.anki2 that holds a single "please update" note.
namespace PackageMaker {

struct Note
{
    QStringList fields;
    qint64 typeId = 1;
    qint64 deckId = 1;
};

struct Review
{
    qint64 timeMs = 0;
    int note = 0; // index into the notes
    int ease = 3;
    int type = 1; // 0 learn, 1 review, 2 relearn, 3 cram, 4 manual
    int cardOrd = 0; // 0: the note's first card; 1: a second card of the same note
};

struct NoteType
{
    qint64 id = 1;
    QString name = QStringLiteral("Basic");
    QStringList fields { QStringLiteral("Front"), QStringLiteral("Back") };
};

struct Package
{
    int version = 3; // 1: collection.anki2, 2: collection.anki21, 3: collection.anki21b
    bool placeholder = true; // a placeholder collection.anki2 beside a newer collection
    bool meta = true; // a meta entry (only version 3 packages have one by default)
    std::vector<NoteType> types { NoteType {} };
    std::vector<std::pair<qint64, QString>> decks { { 1, QStringLiteral("Default") } };
    std::vector<Note> notes;
    std::vector<Review> reviews;
};

// The placeholder's note's text.
inline const QString placeholderText = QStringLiteral("Please update to the latest version");

// Writes a collection file; newSchema: the notetypes, fields and decks tables.
bool writeCollection(const Package &package, const QString &path, bool newSchema);
// Writes the whole package; false on any failure.
bool writePackage(const Package &package, const QString &path);
// A zip of these entries, stored or deflated.
bool writeZip(const QString &path, const std::vector<std::pair<QByteArray, QByteArray>> &entries, bool deflate = true);
QByteArray zstdCompress(const QByteArray &bytes);
// The "meta" message naming a version.
QByteArray metaMessage(int version);

} // namespace PackageMaker
