// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/DirectoryHandle.h"

#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace cardeon::uninstall {

namespace {

// Removes entries by name relative to an open directory descriptor, so renaming a folder above it
// does not redirect the work. A folder is reached with openPath, then openChild steps down from
// it. Each handle owns its descriptor and a move hands it over; -1 means closed, and a failed open
// returns such a handle.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A slash or ".." would lead out of the folder, and a zero byte would cut the name short in the
// system call.
bool isPlainName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

} // namespace

DirectoryHandle::~DirectoryHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

DirectoryHandle &DirectoryHandle::operator=(DirectoryHandle &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DirectoryHandle DirectoryHandle::openPath(const QByteArray &absolutePath)
{
    if (!absolutePath.startsWith('/') || absolutePath.contains('\0'))
        return {};
    DirectoryHandle current(::open("/", directoryFlags));
    for (const QByteArray &component : absolutePath.split('/')) {
        if (component.isEmpty() || !current.isOpen())
            continue;
        // openat uses the old descriptor before the assignment closes it. After a failure the
        // remaining components are skipped.
        current = DirectoryHandle(::openat(current.m_fd, component.constData(), directoryFlags));
    }
    return current;
}

DirectoryHandle DirectoryHandle::openChild(const QByteArray &name) const
{
    if (!isOpen() || !isPlainName(name))
        return {};
    return DirectoryHandle(::openat(m_fd, name.constData(), directoryFlags | O_NOFOLLOW));
}

bool DirectoryHandle::removeFile(const QByteArray &name) const
{
    struct stat info
    {
    };
    if (!isOpen() || !isPlainName(name) || ::fstatat(m_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return false;
    return ::unlinkat(m_fd, name.constData(), 0) == 0;
}

bool DirectoryHandle::removeEmptyFolder(const QByteArray &name) const
{
    struct stat info
    {
    };
    if (!isOpen() || !isPlainName(name) || ::fstatat(m_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // AT_REMOVEDIR fails on a link, even one to a folder, so links take the plain call.
    if (S_ISLNK(info.st_mode))
        return ::unlinkat(m_fd, name.constData(), 0) == 0;
    if (!S_ISDIR(info.st_mode))
        return false;
    // The system refuses a folder that still has entries, so emptiness is not tested beforehand.
    return ::unlinkat(m_fd, name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace cardeon::uninstall
