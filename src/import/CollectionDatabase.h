// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/Collection.h"
#include "import/ImportError.h"

#include <QString>

struct sqlite3;

namespace cardeon::import {

class ImportProgress;

// Reads the notes, note types, decks and review log of a collection file through SQLite, read
// only, with the file's own schema code distrusted (no triggers or views of the file run).
// Both schemas are read: the older keeps note types and decks as JSON in the col table, the
// newer in tables of their own. Of the review log, the answers 1 to 4 of learning, review and
// relearning reviews are taken; manual reschedules and cram reviews are left out, as the other
// program's scheduler leaves them out.
class CollectionDatabase
{
public:
    CollectionDatabase() = default;
    ~CollectionDatabase();
    CollectionDatabase(const CollectionDatabase &) = delete;
    CollectionDatabase &operator=(const CollectionDatabase &) = delete;

    ImportError read(const QString &path, Collection &collection, ImportProgress &progress);
    // SQLite's words for the last failure.
    const QString &detail() const { return m_detail; }

private:
    ImportError fail(ImportError error);
    ImportError readTypesAndDecks(Collection &collection, QHash<qint64, QString> &decks, QString &identity);
    ImportError readNoteTypeTables(Collection &collection);
    ImportError readDeckTable(QHash<qint64, QString> &decks);
    ImportError readNotes(Collection &collection, QHash<qint64, int> &noteIndex, ImportProgress &progress);
    ImportError readCards(Collection &collection, const QHash<qint64, int> &noteIndex,
        const QHash<qint64, QString> &decks, QHash<qint64, int> &cardNotes);
    ImportError readReviews(
        Collection &collection, const QHash<qint64, int> &cardNotes, const QString &identity, ImportProgress &progress);
    bool hasTable(const char *name);

    sqlite3 *m_db = nullptr;
    QString m_detail;
};

} // namespace cardeon::import
