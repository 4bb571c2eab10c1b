// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "uninstall/Prompts.h"
#include "uninstall/UninstallEntry.h"
#include "uninstall/UserPlaces.h"

#include <QStringList>

namespace cardeon::uninstall {

class DirectoryHandle;

struct UninstallResult
{
    enum class Record
    {
        Unread, // missing, not a plain file, too large, or without a program folder
        OtherFolder, // it names another folder than the uninstaller's own
        OwnFolder,
    };
    bool confirmed = false;
    Record record = Record::Unread;
    QString recordedFolder;
    // The program's files still in the folder afterwards (changed since the install, or not
    // removable), as full paths.
    QStringList filesLeft;
};

// Removes an installed cardeon after asking, and only the install this uninstaller belongs to:
// when the uninstall entry names the folder the uninstaller runs from, the program's files of
// that folder whose content is still the one the entry records, the desktop shortcut, the menu
// entry with its folder when that is empty, and the AppStream file; the entry itself goes only
// when none of the program's files is left. An entry that cannot be read or names another folder
// (another install) changes nothing. The closing message says what was left and why. Nothing
// outside that list is touched, not even the program folder itself.
class Uninstaller
{
public:
    Uninstaller(UserPlaces places, QString ownFolder, Prompts &prompts);

    UninstallResult run();
    static QString finishedText(const UninstallResult &result);

private:
    // The entry's text when it is a plain file of a sane size; an empty array otherwise.
    QByteArray readEntry() const;
    // Removes the recorded files that still are as installed; the program's files left after.
    QStringList removeProgramFiles(const DirectoryHandle &folder, const QList<RecordedFile> &recorded) const;
    void removeDesktopShortcut() const;
    void removeMenuEntry() const;
    void removeUninstallEntry() const;

    UserPlaces m_places;
    QString m_ownFolder;
    Prompts &m_prompts;
};

} // namespace cardeon::uninstall
