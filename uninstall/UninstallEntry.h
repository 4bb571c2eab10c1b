// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace cardeon::uninstall {

// The uninstall entry the install step writes: a small text file of "key=value" lines, of which
// "UninstallDir" names the program folder. Blank lines, "#" and ";" comments and "[group]"
// lines are skipped; the value is the rest of the line, unescaped, of any length.
class UninstallEntry
{
public:
    // The program folder named by the entry's text (the last such line), or an empty string.
    static QString programFolderOf(const QByteArray &text);
};

} // namespace cardeon::uninstall
