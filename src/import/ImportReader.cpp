// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/ImportReader.h"

#include "import/CollectionDatabase.h"
#include "import/ImportProgress.h"
#include "import/PackageMeta.h"
#include "import/TextFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cardeon::import {

namespace {

// Decides what kind of file a path holds, by its content before its name, and fills a collection
// from it. A zip has its collection entry chosen, inflated into a temporary folder and read as a
// database; a bare SQLite file is read in place; what is left is read as text. The helpers each
// return a complete ImportReading, and read() at the end applies the rules common to them.
struct CollectionEntry
{
    const char *name = nullptr;
    bool zstd = false;
};

constexpr CollectionEntry legacy1 { "collection.anki2", false };
constexpr CollectionEntry legacy2 { "collection.anki21", false };
constexpr CollectionEntry latest { "collection.anki21b", true };

// A meta entry decides alone: if the collection it names is absent, the result is NoCollection,
// with no fallback to another one that may be only a placeholder.
ImportError chooseEntry(PackageArchive &archive, CollectionEntry &entry, QString &detail)
{
    if (archive.contains("meta")) {
        QByteArray meta;
        if (const ImportError error = archive.read("meta", meta); error != ImportError::None) {
            detail = archive.detail();
            return error;
        }
        // A version that cannot be read becomes 0 and so ends in the default case, like a number
        // above 3.
        switch (PackageMeta::version(meta).value_or(0)) {
        case 1:
            entry = legacy1;
            break;
        case 2:
            entry = legacy2;
            break;
        case 3:
            entry = latest;
            break;
        default:
            return ImportError::UnknownVersion;
        }
        return archive.contains(entry.name) ? ImportError::None : ImportError::NoCollection;
    }
    // Without a meta entry the newest collection is the real one.
    for (const CollectionEntry &candidate : { latest, legacy2, legacy1 }) {
        if (archive.contains(candidate.name)) {
            entry = candidate;
            return ImportError::None;
        }
    }
    return ImportError::NoCollection;
}

ImportReading readPackage(const QString &path, ImportProgress &progress, PackageLimits limits)
{
    ImportReading reading;
    PackageArchive archive(limits);
    CollectionEntry entry;
    reading.error = archive.open(path);
    // read() comes here only after the file looked like a zip, so "not a package" would mislead;
    // the archive is reported as damaged instead.
    if (reading.error == ImportError::NotPackage)
        reading.error = ImportError::DamagedArchive;
    if (reading.error == ImportError::None)
        reading.error = chooseEntry(archive, entry, reading.detail);
    if (reading.error != ImportError::None) {
        // A detail already set by chooseEntry is kept; otherwise, as when opening failed, the
        // archive's own is taken.
        if (reading.detail.isEmpty())
            reading.detail = archive.detail();
        return reading;
    }
    // The folder is deleted when this goes out of scope. `database` is declared later and so
    // destroyed earlier, which lets it let go of the file before the folder is removed; keep that
    // order.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        reading.error = ImportError::TemporaryFolder;
        reading.detail = folder.errorString();
        return reading;
    }
    const QString file = folder.filePath(QStringLiteral("collection.sqlite3"));
    reading.error = archive.inflate(entry.name, file, entry.zstd, progress);
    if (reading.error != ImportError::None) {
        reading.detail = archive.detail();
        return reading;
    }
    CollectionDatabase database;
    reading.error = database.read(file, reading.collection, progress);
    reading.detail = database.detail();
    return reading;
}

ImportReading readText(const QString &path)
{
    ImportReading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error = ImportError::CannotOpen;
        reading.detail = file.errorString();
        return reading;
    }
    // Checked before readAll, which would load the whole file into memory.
    if (file.size() > ImportReader::MaxTextBytes) {
        reading.error = ImportError::TooLarge;
        return reading;
    }
    reading.error = TextFileReader::read(file.readAll(), path, reading.collection);
    return reading;
}

bool looksLikeSqlite(const QString &path)
{
    QFile file(path);
    // The header is 16 bytes with its closing zero byte, hence the explicit length; a shorter file
    // gives fewer bytes and does not match.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayView("SQLite format 3\0", 16);
}

// A collection file itself, as the other program keeps it in its profile folder.
ImportReading readCollectionFile(const QString &path, ImportProgress &progress)
{
    ImportReading reading;
    CollectionDatabase database;
    reading.error = database.read(path, reading.collection, progress);
    reading.detail = database.detail();
    return reading;
}

bool namedAsPackage(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("apkg") || suffix == QLatin1String("colpkg");
}

} // namespace

// The order of the tests matters: a zip or SQLite file is recognised whatever its name, and the
// suffix is asked only when neither fits. A text file renamed to .apkg thus gives NotPackage
// instead of being imported as text.
ImportReading ImportReader::read(const QString &path, ImportProgress &progress, PackageLimits limits)
{
    const QFileInfo info(path);
    ImportReading reading;
    if (!info.exists() || !info.isFile() || !info.isReadable()) {
        reading.error = ImportError::CannotOpen;
        return reading;
    }
    if (PackageArchive::looksLikeZip(path)) {
        reading = readPackage(path, progress, limits);
    } else if (looksLikeSqlite(path)) {
        reading = readCollectionFile(path, progress);
    } else if (namedAsPackage(path)) {
        reading.error = ImportError::NotPackage;
        return reading;
    } else {
        reading = readText(path);
    }
    if (reading.error == ImportError::None && reading.collection.notes.empty())
        reading.error = ImportError::Empty;
    // A reader may fail after filling part of the collection; clearing it means an error never
    // comes with notes.
    if (reading.error != ImportError::None)
        reading.collection = {};
    // Reading takes the scale up to 800 of 1000; ImportRun goes on from there with 850.
    progress.report(800);
    return reading;
}

} // namespace cardeon::import
