// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UninstallEntry.h"

#include "uninstall/InstallLayout.h"

#include <QList>

namespace cardeon::uninstall {

// Keeps what follows the prefix "UninstallDir=", so "UninstallDir=/opt/a=b" gives "/opt/a=b".
QString UninstallEntry::programFolderOf(const QByteArray &text)
{
    const QByteArray key = InstallLayout::entryKey().toUtf8() + '=';
    QString folder;
    for (QByteArray line : text.split('\n')) {
        // With CRLF line ends the folder name would otherwise end in '\r'.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(key))
            folder = QString::fromUtf8(line.mid(key.size()));
    }
    return folder;
}

} // namespace cardeon::uninstall
