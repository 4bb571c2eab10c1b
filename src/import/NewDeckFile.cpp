// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/NewDeckFile.h"

#include "deck/DeckWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace cardeon::import {

// Writes deck pages into a temporary file in the target's own folder and then renames it, so the
// target name does not show a half-written deck. DeckWriter makes the bytes before a file is
// touched. Without `replace` an existing target is refused twice, at the start and again by the
// rename, because a file may turn up in between. freeNameBeside proposes a name that was free when
// it looked, which is no reservation.
ImportError NewDeckFile::write(
    std::span<const deck::PageTexts> pages, const QString &path, QString &detail, bool replace)
{
    if (!replace && QFileInfo::exists(path))
        return ImportError::TargetExists;
    const deck::DeckWriter::Result written = deck::DeckWriter::writeNew(pages);
    if (written.status != deck::DeckWriter::Status::Written) {
        // The writer counts pages from 0 and the detail from 1, so page 0 is reported as "1".
        detail = QString::number(written.page + 1);
        return ImportError::CannotWrite;
    }
    const QFileInfo target(path);
    QTemporaryFile file(target.absoluteDir().filePath(QStringLiteral(".cardeon-import-XXXXXX")));
    if (!file.open() || file.write(written.bytes) != written.bytes.size() || !file.flush()) {
        detail = file.errorString();
        return ImportError::CannotWrite;
    }
    file.close();
    if (replace) {
        // The old deck goes only once the new one is whole beside it.
        const QString temporary = file.fileName();
        // From here on the object no longer deletes the file, so the failure branch below has to
        // remove it by hand.
        file.setAutoRemove(false);
        if (std::rename(
                QFile::encodeName(temporary).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
            != 0) {
            QFile::remove(temporary);
            return ImportError::CannotWrite;
        }
        return ImportError::None;
    }
    // A rename that refuses an existing name, so a file made meanwhile stays.
    if (!file.rename(target.absoluteFilePath())) {
        detail = file.errorString();
        // Looks again to tell a target that appeared since the first check from other failures.
        return QFileInfo::exists(path) ? ImportError::TargetExists : ImportError::CannotWrite;
    }
    // QTemporaryFile takes on the new name, so with auto-removal still set its destructor would
    // delete the finished deck.
    file.setAutoRemove(false);
    return ImportError::None;
}

QString NewDeckFile::freeNameBeside(const QString &source)
{
    const QFileInfo info(source);
    const QString base = info.absoluteDir().filePath(info.completeBaseName());
    QString name = base + QStringLiteral(".csv");
    // For "words.v2.apkg" the names tried are "words.v2.csv", "words.v2 (2).csv", "words.v2
    // (3).csv" and so on.
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = base + QStringLiteral(" (%1).csv").arg(number);
    return name;
}

} // namespace cardeon::import
