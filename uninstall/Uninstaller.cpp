// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/Uninstaller.h"

#include "uninstall/DirectoryHandle.h"
#include "uninstall/InstallLayout.h"
#include "uninstall/UninstallEntry.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

namespace cardeon::uninstall {

namespace {

// Asks the user, removes the installed files through folder handles and then shows the closing
// message. run() sets the order, and each removal step opens the folders it needs from the places
// given at construction. Only the search for the program folder reports back, and its answer picks
// the closing text. File names are encoded for the file system before they reach a handle.
QByteArray nameOf(const QString &name) { return QFile::encodeName(name); }

DirectoryHandle openFolder(const QString &path) { return DirectoryHandle::openPath(QFile::encodeName(path)); }

} // namespace

// The prompts are held by reference and must outlive this object.
Uninstaller::Uninstaller(UserPlaces places, Prompts &prompts)
    : m_places(std::move(places))
    , m_prompts(prompts)
{
}

UninstallResult Uninstaller::run()
{
    UninstallResult result;
    // After a No, both flags of the result are still false and nothing has been touched.
    if (m_prompts.askToUninstall() != Answer::Yes)
        return result;
    result.confirmed = true;
    result.programFolderFound = removeProgramFiles();
    removeDesktopShortcut();
    removeMenuEntry();
    // This must come after removeProgramFiles(), which reads the program folder from the entry
    // deleted here.
    removeUninstallEntry();
    m_prompts.tellFinished(finishedText(result.programFolderFound));
    return result;
}

QString Uninstaller::finishedText(bool programFolderFound)
{
    QString done = QCoreApplication::translate("Uninstaller", "アンインストールが終了しました。");
    if (programFolderFound)
        return done;
    return done + QStringLiteral("\n\n")
        + QCoreApplication::translate(
            "Uninstaller", "cardeonのフォルダが見つからなかったため、フォルダ内のファイルは削除されていません。");
}

// True means that the program folder was named and could be opened, not that its files are gone.
// On false, run() still carries out the other removals.
bool Uninstaller::removeProgramFiles() const
{
    const DirectoryHandle entryFolder = openFolder(m_places.dataHome).openChild(nameOf(InstallLayout::entryFolder()));
    QFile entry(m_places.dataHome + QLatin1Char('/') + InstallLayout::entryFolder() + QLatin1Char('/')
        + InstallLayout::entryFile());
    if (!entryFolder.isOpen() || !entry.open(QIODevice::ReadOnly))
        return false;
    // A relative path would depend on where the uninstaller happens to be started: refused.
    const QString folder = UninstallEntry::programFolderOf(entry.readAll());
    // This also catches an entry without the key, for which the folder is an empty string.
    if (!folder.startsWith(QLatin1Char('/')))
        return false;
    const DirectoryHandle program = openFolder(folder);
    if (!program.isOpen())
        return false;
    // No outcome is looked at here, so a file that is already missing doesn't keep the later ones
    // from being tried.
    for (const QString &name : InstallLayout::programFiles())
        program.removeFile(nameOf(name));
    return true;
}

void Uninstaller::removeDesktopShortcut() const
{
    openFolder(m_places.desktopFolder).removeFile(nameOf(InstallLayout::desktopShortcut()));
}

void Uninstaller::removeMenuEntry() const
{
    const DirectoryHandle applications = openFolder(m_places.dataHome + QStringLiteral("/applications"));
    applications.openChild(nameOf(InstallLayout::menuFolder())).removeFile(nameOf(InstallLayout::menuEntry()));
    // The folder goes only when empty, so its entry has to be removed first.
    applications.removeEmptyFolder(nameOf(InstallLayout::menuFolder()));
    openFolder(m_places.dataHome + QStringLiteral("/metainfo")).removeFile(nameOf(InstallLayout::metainfoFile()));
}

void Uninstaller::removeUninstallEntry() const
{
    const DirectoryHandle dataHome = openFolder(m_places.dataHome);
    // The file goes before its folder here too.
    dataHome.openChild(nameOf(InstallLayout::entryFolder())).removeFile(nameOf(InstallLayout::entryFile()));
    dataHome.removeEmptyFolder(nameOf(InstallLayout::entryFolder()));
}

} // namespace cardeon::uninstall
