// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace cardeon::uninstall {

// An open directory through which the uninstaller removes entries by name. A name is never
// followed when it is a link: the link itself is removed, and nothing is reached through it. Paths
// are opened a component at a time, so a folder path of any length works.
class DirectoryHandle
{
public:
    DirectoryHandle() = default;
    ~DirectoryHandle();
    DirectoryHandle(DirectoryHandle &&other) noexcept;
    DirectoryHandle &operator=(DirectoryHandle &&other) noexcept;
    DirectoryHandle(const DirectoryHandle &) = delete;
    DirectoryHandle &operator=(const DirectoryHandle &) = delete;

    // Opens an absolute path, following links on the way: the path is the user's own layout.
    static DirectoryHandle openPath(const QByteArray &absolutePath);
    // Opens a sub-folder by name, but not when the name is a link.
    DirectoryHandle openChild(const QByteArray &name) const;

    bool isOpen() const { return m_fd >= 0; }
    // Removes a file or a link of that name; a folder or anything else stays. True when removed.
    bool removeFile(const QByteArray &name) const;
    // Removes a folder of that name when it is empty, or a link of that name.
    bool removeEmptyFolder(const QByteArray &name) const;

private:
    explicit DirectoryHandle(int fd)
        : m_fd(fd)
    {
    }

    int m_fd = -1;
};

} // namespace cardeon::uninstall
