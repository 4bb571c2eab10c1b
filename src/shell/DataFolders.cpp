// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cardeon::shell {

namespace {

// Builds ordered lists of candidate folders and picks a file from the first folder that has it. A
// program in /opt/app/bin with "cardeon" gives /opt/app/bin, /opt/app/share/cardeon and
// /usr/share/cardeon.
QStringList besideThenShared(const QString &programFolder, const QString &shared)
{
    const QDir program(programFolder);
    QStringList folders { program.absolutePath(),
        QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/") + shared)),
        QStringLiteral("/usr/share/") + shared };
    // For a program in /usr/bin the last two entries are both /usr/share/cardeon. They compare
    // equal only because cleanPath() has resolved the "..".
    folders.removeDuplicates();
    return folders;
}

} // namespace

QStringList DataFolders::data(const QString &programFolder)
{
    return besideThenShared(programFolder, QStringLiteral("cardeon"));
}

QStringList DataFolders::notices(const QString &programFolder)
{
    return besideThenShared(programFolder, QStringLiteral("doc/cardeon"));
}

QString DataFolders::find(const QString &fileName, const QStringList &folders)
{
    for (const QString &folder : folders) {
        QString path = QDir(folder).absoluteFilePath(fileName);
        // A directory of the same name doesn't count as a match.
        if (QFileInfo(path).isFile())
            return path;
    }
    return folders.isEmpty() ? QString() : QDir(folders.first()).absoluteFilePath(fileName);
}

QString DataFolders::programFolder() { return QCoreApplication::applicationDirPath(); }

} // namespace cardeon::shell
