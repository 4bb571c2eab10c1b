// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "uninstall/Prompts.h"
#include "uninstall/UserPlaces.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace cardeon::test {

// Answers the uninstaller's question as told and records the closing messages.
class ScriptedPrompts : public uninstall::Prompts
{
public:
    explicit ScriptedPrompts(uninstall::Answer answer)
        : m_answer(answer)
    {
    }
    uninstall::Answer askToUninstall() override
    {
        // Counted so that a test can tell one question from none or from a repeated one.
        ++asked;
        return m_answer;
    }
    void tellFinished(const QString &text) override { told.append(text); }

    int asked = 0;
    QStringList told;

private:
    uninstall::Answer m_answer;
};

// Every entry below root, relative to it, links not followed; folders end in "/", links in "@".
inline QSet<QString> treeOf(const QString &root)
{
    QSet<QString> entries;
    // Hidden is needed for folders such as .config and .local, and System for dangling links,
    // which would otherwise be missing from the set.
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The link test comes first because isDir() looks through a link: a link to a folder would
        // otherwise be listed as a folder.
        const QString suffix = info.isSymLink() ? QStringLiteral("@") : info.isDir() ? QStringLiteral("/") : QString();
        entries.insert(QDir(root).relativeFilePath(path) + suffix);
    }
    return entries;
}

// Creates the missing parent folders and replaces whatever the file held. False means that the
// file could not be opened or took less than the whole content.
inline bool writeFile(const QString &path, const QByteArray &content = "x\n")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Sorted into one text because a set has no order of its own; a failed QCOMPARE then shows paths
// instead of just two set sizes.
inline QString joined(const QSet<QString> &entries)
{
    QStringList list(entries.begin(), entries.end());
    list.sort();
    return list.join(QLatin1Char('\n'));
}

} // namespace cardeon::test
