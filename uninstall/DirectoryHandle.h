// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <optional>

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
    // Whether anything of that name is there (a link counts as itself).
    bool contains(const QByteArray &name) const;
    // Removes a file or a link of that name; a folder or anything else stays. True when removed.
    bool removeFile(const QByteArray &name) const;
    // Removes a folder of that name when it is empty, or a link of that name.
    bool removeEmptyFolder(const QByteArray &name) const;

    // The content of a plain file of that name of at most maxBytes; nothing for anything else (a
    // link, a pipe, a device, a folder, a larger file). Never waits for a writer.
    std::optional<QByteArray> readPlainFile(const QByteArray &name, qint64 maxBytes) const;
    enum class Removal
    {
        Removed,
        Missing, // nothing of that name was there
        Kept, // not a plain file, another content, or it could not be removed
    };
    // Removes a plain file of that name only when its SHA-256 (lower-case hex) is the given one.
    Removal removeFileWithSha256(const QByteArray &name, const QByteArray &sha256) const;
    // Whether both are open on the same folder, however each was reached.
    bool isSameFolderAs(const DirectoryHandle &other) const;

private:
    explicit DirectoryHandle(int fd)
        : m_fd(fd)
    {
    }

    int m_fd = -1;
};

} // namespace cardeon::uninstall
