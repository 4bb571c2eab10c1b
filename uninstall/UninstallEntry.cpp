// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UninstallEntry.h"

#include "uninstall/InstallLayout.h"

#include <QList>

#include <algorithm>

namespace cardeon::uninstall {

namespace {

// The values of the lines of that key, in order.
QList<QByteArray> valuesOf(const QByteArray &text, const QString &name)
{
    // With "=" in the prefix, "File" does not match a line such as "FileName=x". Comments, group
    // lines and blank lines fail the same prefix test and need no handling of their own.
    const QByteArray key = name.toUtf8() + '=';
    QList<QByteArray> values;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(key))
            values.append(line.mid(key.size()));
    }
    return values;
}

bool isSha256Hex(const QByteArray &text)
{
    // Upper-case digits are refused, since the digest is later compared as lower-case text.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

} // namespace

QString UninstallEntry::programFolderOf(const QByteArray &text)
{
    const QList<QByteArray> values = valuesOf(text, InstallLayout::entryKey());
    return values.isEmpty() ? QString() : QString::fromUtf8(values.constLast());
}

QList<RecordedFile> UninstallEntry::recordedFilesOf(const QByteArray &text)
{
    QList<RecordedFile> files;
    for (const QByteArray &value : valuesOf(text, InstallLayout::fileKey())) {
        const QByteArray sha256 = value.left(64);
        // The digest fills positions 0 to 63, the space is at 64 and the name starts at 65. A
        // value of 65 characters has an empty name and is skipped; spaces within the name are
        // kept.
        if (value.size() > 65 && value.at(64) == ' ' && isSha256Hex(sha256))
            files.append({ value.mid(65), sha256 });
    }
    return files;
}

} // namespace cardeon::uninstall
