// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace cardeon::deck {

// A data file on the disk as the page editor meets it: read whole with the size and time it had,
// checked for changes made by another program before it is written over, and written in one
// step, so a write that fails (a full disk) leaves the file as it was.
class DeckFileStore
{
public:
    // The file as it was when read or written last.
    struct Seen
    {
        QByteArray bytes;
        qint64 size = -1;
        QDateTime modified;
    };

    struct Written
    {
        bool ok = false;
        // The system's words for a failed write.
        QString error;
    };

    // The file's bytes; nothing when it cannot be read or is no regular file.
    static std::optional<Seen> read(const QString &path);
    // Whether the file is no longer what was seen: its size, time or bytes differ, or it is gone.
    static bool changedSince(const QString &path, const Seen &seen);
    // Writes the bytes to a new file beside it and puts that in its place.
    static Written write(const QString &path, const QByteArray &bytes);
    // What a file just written is, for the next check.
    static Seen seenAfterWrite(const QString &path, const QByteArray &bytes);
};

} // namespace cardeon::deck
