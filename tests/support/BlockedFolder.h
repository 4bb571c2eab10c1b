// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace cardeon::test {

// Puts a plain file where the store's folder was, so that every write into it fails (for root
// too), and puts the folder back when asked or at the end.
class BlockedFolder
{
public:
    explicit BlockedFolder(const QString &folder)
        : m_folder(QDir(folder).absolutePath())
        , m_away(m_folder + QStringLiteral(".away"))
    {
        if (!QDir().rename(m_folder, m_away))
            qFatal("cannot move %s away", qPrintable(m_folder));
        QFile blocker(m_folder);
        if (!blocker.open(QIODevice::WriteOnly))
            qFatal("cannot block %s", qPrintable(m_folder));
    }
    ~BlockedFolder() { release(); }
    BlockedFolder(const BlockedFolder &) = delete;
    BlockedFolder &operator=(const BlockedFolder &) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        QFile::remove(m_folder);
        QDir().rename(m_away, m_folder);
    }

private:
    QString m_folder;
    QString m_away;
    bool m_released = false;
};

} // namespace cardeon::test
