// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "uninstall/Prompts.h"
#include "uninstall/UserPlaces.h"

namespace cardeon::uninstall {

struct UninstallResult
{
    bool confirmed = false;
    bool programFolderFound = false;
};

// Removes an installed cardeon after asking: the program's files from the folder the uninstall
// entry names, the desktop shortcut, the menu entry with its folder when that is empty, the
// AppStream file and the uninstall entry. Every removal that fails is skipped; the closing message
// comes in any case. Nothing outside that list is touched, not even the program folder itself.
class Uninstaller
{
public:
    Uninstaller(UserPlaces places, Prompts &prompts);

    UninstallResult run();
    static QString finishedText(bool programFolderFound);

private:
    bool removeProgramFiles() const;
    void removeDesktopShortcut() const;
    void removeMenuEntry() const;
    void removeUninstallEntry() const;

    UserPlaces m_places;
    Prompts &m_prompts;
};

} // namespace cardeon::uninstall
