// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/Uninstaller.h"

#include "uninstall/DirectoryHandle.h"
#include "uninstall/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <utility>

namespace cardeon::uninstall {

namespace {

// An entry the install step writes is a few lines a file; anything far larger is not one.
constexpr qint64 entrySizeLimit = qint64 { 1024 } * 1024;

QByteArray nameOf(const QString &name) { return QFile::encodeName(name); }

DirectoryHandle openFolder(const QString &path) { return DirectoryHandle::openPath(QFile::encodeName(path)); }

} // namespace

// The prompts are held by reference and must outlive this object.
Uninstaller::Uninstaller(UserPlaces places, QString ownFolder, Prompts &prompts)
    : m_places(std::move(places))
    , m_ownFolder(std::move(ownFolder))
    , m_prompts(prompts)
{
}

// Works from the question to the closing message, with the result starting as unconfirmed and
// Unread. Answering No returns at once, without a closing message; after Yes the message is shown
// on every path.
UninstallResult Uninstaller::run()
{
    UninstallResult result;
    if (m_prompts.askToUninstall() != Answer::Yes)
        return result;
    result.confirmed = true;
    const QByteArray entry = readEntry();
    result.recordedFolder = UninstallEntry::programFolderOf(entry);
    // A relative path would depend on where the uninstaller happens to be started: refused.
    if (result.recordedFolder.startsWith(QLatin1Char('/'))) {
        // The same handle is used for the comparison and the removal, so files go from the folder
        // that was compared.
        const DirectoryHandle own = openFolder(m_ownFolder);
        // Folders are compared, not path texts, so a trailing slash or a link on the way makes no
        // difference. A recorded folder that cannot be opened does not match and ends as
        // OtherFolder.
        if (openFolder(result.recordedFolder).isSameFolderAs(own)) {
            result.record = UninstallResult::Record::OwnFolder;
            result.filesLeft = removeProgramFiles(own, UninstallEntry::recordedFilesOf(entry));
            removeDesktopShortcut();
            removeMenuEntry();
            // The entry goes last and only when no program file is left, because a later run needs
            // its folder and digests to try again.
            if (result.filesLeft.isEmpty())
                removeUninstallEntry();
        } else {
            result.record = UninstallResult::Record::OtherFolder;
        }
    }
    m_prompts.tellFinished(finishedText(result));
    return result;
}

QString Uninstaller::finishedText(const UninstallResult &result)
{
    switch (result.record) {
    // This also covers an entry whose recorded folder is not an absolute path, as run leaves the
    // record at Unread then.
    case UninstallResult::Record::Unread:
        return QCoreApplication::translate(
            "Uninstaller", "アンインストールの記録が見つからないか読めなかったため、何も削除していません。");
    case UninstallResult::Record::OtherFolder:
        return QCoreApplication::translate("Uninstaller",
            "アンインストールの記録がこのアンインストーラーのフォルダではなく「%1」を指しているため、何も削除して"
            "いません。")
            .arg(QDir::toNativeSeparators(result.recordedFolder));
    case UninstallResult::Record::OwnFolder:
        break;
    }
    QString done = QCoreApplication::translate("Uninstaller", "アンインストールが終了しました。");
    if (result.filesLeft.isEmpty())
        return done;
    return done + QStringLiteral("\n\n")
        + QCoreApplication::translate("Uninstaller",
            "次のファイルはインストール後に変更されたか削除できなかったため、残しました。アンインストールの記録も"
            "残してあります。\n%1")
              .arg(result.filesLeft.join(QLatin1Char('\n')));
}

QByteArray Uninstaller::readEntry() const
{
    // A missing folder gives a closed handle, from which readPlainFile returns nothing. Every
    // failure thus becomes an empty text, which names no program folder, and run removes nothing.
    const DirectoryHandle entryFolder = openFolder(m_places.dataHome).openChild(nameOf(InstallLayout::entryFolder()));
    return entryFolder.readPlainFile(nameOf(InstallLayout::entryFile()), entrySizeLimit).value_or(QByteArray());
}

QStringList Uninstaller::removeProgramFiles(const DirectoryHandle &folder, const QList<RecordedFile> &recorded) const
{
    const QStringList programFiles = InstallLayout::programFiles();
    for (const RecordedFile &file : recorded) {
        // Only the program's own names: the deck and the user's files are never the entry's to name.
        if (programFiles.contains(QFile::decodeName(file.name)))
            folder.removeFileWithSha256(file.name, file.sha256);
    }
    QStringList left;
    for (const QString &name : programFiles) {
        // What is left is judged by looking again, not by the removal results. A program file the
        // entry does not record is therefore reported when present, while one that was already
        // missing is not.
        if (folder.contains(nameOf(name)))
            left.append(QDir::toNativeSeparators(m_ownFolder + QLatin1Char('/') + name));
    }
    return left;
}

void Uninstaller::removeDesktopShortcut() const
{
    // The outcome is ignored: a shortcut that is already gone is no error, and one that stays is
    // not listed in filesLeft.
    openFolder(m_places.desktopFolder).removeFile(nameOf(InstallLayout::desktopShortcut()));
}

void Uninstaller::removeMenuEntry() const
{
    const DirectoryHandle applications = openFolder(m_places.dataHome + QStringLiteral("/applications"));
    // The entry must go before its folder, since removeEmptyFolder succeeds only on an empty one.
    // Anything else in the menu folder keeps it in place.
    applications.openChild(nameOf(InstallLayout::menuFolder())).removeFile(nameOf(InstallLayout::menuEntry()));
    applications.removeEmptyFolder(nameOf(InstallLayout::menuFolder()));
    openFolder(m_places.dataHome + QStringLiteral("/metainfo")).removeFile(nameOf(InstallLayout::metainfoFile()));
}

void Uninstaller::removeUninstallEntry() const
{
    const DirectoryHandle dataHome = openFolder(m_places.dataHome);
    // File first, then folder, for the same reason as with the menu entry; another file in there
    // keeps the folder.
    dataHome.openChild(nameOf(InstallLayout::entryFolder())).removeFile(nameOf(InstallLayout::entryFile()));
    dataHome.removeEmptyFolder(nameOf(InstallLayout::entryFolder()));
}

} // namespace cardeon::uninstall
