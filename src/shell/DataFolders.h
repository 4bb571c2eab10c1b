// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace cardeon::shell {

// Where the program finds the files it ships (the sample deck, the home and how-to pages, the
// notices). A build tree and a per-user install keep them beside the program; a system package
// keeps the data in <prefix>/share/cardeon and the notices in <prefix>/share/doc/cardeon.
class DataFolders
{
public:
    // Beside the program, then ../share/cardeon relative to it, then /usr/share/cardeon.
    static QStringList data(const QString &programFolder);
    // Beside the program, then ../share/doc/cardeon relative to it, then /usr/share/doc/cardeon.
    static QStringList notices(const QString &programFolder);
    // The path of the file in the first folder that holds it as a regular file; in the first
    // folder when none does, so a message can name where it was looked for first.
    static QString find(const QString &fileName, const QStringList &folders);
    // The folder of the running program.
    static QString programFolder();
};

} // namespace cardeon::shell
