// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckFileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cardeon::deck {

namespace {

struct Stamp
{
    qint64 size = -1;
    QDateTime modified;
};

std::optional<Stamp> stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return Stamp { info.size(), info.lastModified() };
}

} // namespace

std::optional<DeckFileStore::Seen> DeckFileStore::read(const QString &path)
{
    const std::optional<Stamp> stamp = stampOf(path);
    if (!stamp)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Seen seen { file.readAll(), stamp->size, stamp->modified };
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return seen;
}

bool DeckFileStore::changedSince(const QString &path, const Seen &seen)
{
    const std::optional<Stamp> stamp = stampOf(path);
    if (!stamp || stamp->size != seen.size || stamp->modified != seen.modified)
        return true;
    // The same size and time can still hide a change made within the clock's step.
    const std::optional<Seen> now = read(path);
    return !now || now->bytes != seen.bytes;
}

DeckFileStore::Written DeckFileStore::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return { false, file.errorString() };
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return { false, error };
    }
    if (!file.commit())
        return { false, file.errorString() };
    return { true, {} };
}

DeckFileStore::Seen DeckFileStore::seenAfterWrite(const QString &path, const QByteArray &bytes)
{
    const std::optional<Stamp> stamp = stampOf(path);
    return Seen { bytes, stamp ? stamp->size : -1, stamp ? stamp->modified : QDateTime() };
}

} // namespace cardeon::deck
