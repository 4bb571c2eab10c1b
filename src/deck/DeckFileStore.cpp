// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckFileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace cardeon::deck {

namespace {

// The file is compared with what was seen a block at a time, never held twice.
constexpr qsizetype ComparedBlockBytes = qsizetype { 256 } * 1024;

// A file's size and modification time, the cheap first test for a change. The default size of -1
// matches no existing file.
struct Stamp
{
    qint64 size = -1;
    QDateTime modified;
};

// Gives nothing for a missing path or one that is not a file, such as a folder.
std::optional<Stamp> stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return Stamp { info.size(), info.lastModified() };
}

} // namespace

// The stamp is taken before the bytes are read, so a write that lands in between leaves an older
// stamp and shows up later as a change.
std::optional<DeckFileStore::Seen> DeckFileStore::read(const QString &path)
{
    const std::optional<Stamp> stamp = stampOf(path);
    if (!stamp)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Seen seen { file.readAll(), stamp->size, stamp->modified };
    // readAll() does not report failure by its return value, so the file's error state is checked
    // before partial bytes could be accepted.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return seen;
}

// Reports a change whenever sameness cannot be shown, so a missing or unreadable file counts as
// changed.
bool DeckFileStore::changedSince(const QString &path, const Seen &seen)
{
    const std::optional<Stamp> stamp = stampOf(path);
    if (!stamp || stamp->size != seen.size || stamp->modified != seen.modified)
        return true;
    // The same size and time can still hide a change made within the clock's step.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QByteArray block(ComparedBlockBytes, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return true;
        // At the end of the file, fewer bytes than were seen also means a change.
        if (got == 0)
            return at != seen.bytes.size();
        // The length test comes first and keeps memcmp within the seen bytes.
        if (at + got > seen.bytes.size()
            || std::memcmp(block.constData(), seen.bytes.constData() + at, static_cast<std::size_t>(got)) != 0)
            return true;
        at += got;
    }
}

// QSaveFile writes to a temporary file and commit() puts it in the target's place, so a failure
// before that leaves the old file as it was.
DeckFileStore::Written DeckFileStore::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return { false, file.errorString() };
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting(), so that the text describes the failed write.
        const QString error = file.errorString();
        file.cancelWriting();
        return { false, error };
    }
    if (!file.commit())
        return { false, file.errorString() };
    return { true, {} };
}

// Pairs the written bytes with the file's new stamp without reading it back. If the file cannot be
// found, size -1 makes the next changedSince report a change.
DeckFileStore::Seen DeckFileStore::seenAfterWrite(const QString &path, const QByteArray &bytes)
{
    const std::optional<Stamp> stamp = stampOf(path);
    return Seen { bytes, stamp ? stamp->size : -1, stamp ? stamp->modified : QDateTime() };
}

} // namespace cardeon::deck
