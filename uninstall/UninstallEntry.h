// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace cardeon::uninstall {

// A file the install step put into the program folder, by name, with its SHA-256 (lower-case
// hex) as it was installed.
struct RecordedFile
{
    QByteArray name;
    QByteArray sha256;
    bool operator==(const RecordedFile &) const = default;
};

// The uninstall entry the install step writes: a small text file of "key=value" lines, of which
// "UninstallDir" names the program folder and each "File" line one installed file as
// "<sha256> <name>". Blank lines, "#" and ";" comments and "[group]" lines are skipped; the value
// is the rest of the line, unescaped, of any length.
class UninstallEntry
{
public:
    // The program folder named by the entry's text (the last such line), or an empty string.
    static QString programFolderOf(const QByteArray &text);
    // The files the entry's text records, in its order; lines of another form are skipped.
    static QList<RecordedFile> recordedFilesOf(const QByteArray &text);
};

} // namespace cardeon::uninstall
