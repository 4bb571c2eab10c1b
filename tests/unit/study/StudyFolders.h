// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>

namespace cardeon::test {

// A folder that refuses writes: a read-only bind mount of itself when the test may mount (root
// ignores file modes), else its mode taken away. Writable again when released or destroyed.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(QDir(folder).absolutePath().toLocal8Bit())
    {
        const char *path = m_folder.constData();
        if (mount(path, path, nullptr, MS_BIND, nullptr) == 0) {
            m_mounted = true;
            if (mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                qFatal("cannot make %s read-only", path);
        } else {
            chmod(path, 0555);
        }
    }
    ~ReadOnlyFolder() { release(); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
        else
            chmod(m_folder.constData(), 0755);
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_released = false;
};

// A small file system of its own (tmpfs) on a folder, so a test can fill it up. Needs the right
// to mount; mounted() says whether it was given.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, const QByteArray &size)
        : m_folder(QDir(folder).absolutePath().toLocal8Bit())
    {
        m_mounted = mount("tmpfs", m_folder.constData(), "tmpfs", 0, ("size=" + size).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace cardeon::test
