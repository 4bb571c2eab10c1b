// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/DirectoryHandle.h"

#include <QCryptographicHash>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <utility>

namespace cardeon::uninstall {

namespace {

// Opens, reads and removes entries relative to a held directory descriptor, so a folder once
// opened stays the one acted on even if its path is renamed. A caller reaches a folder through
// openPath or openChild, then names single entries in it. A failed open yields a handle holding
// -1, and operations on such a handle report failure without touching the disk, so calls can be
// chained without a check between them. Both readPlainFile and removeFileWithSha256 read through
// openPlainFile and readAll.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A slash would let a call walk into another folder, and ".." would leave this one. A zero byte
// would end the name early in the system call, so "a\0b" would act on "a".
bool isPlainName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// A file descriptor closed at the end of the scope.
class OpenFile
{
public:
    explicit OpenFile(int fd)
        : m_fd(fd)
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Opens a plain file for reading: not through a link, and without waiting for a pipe's writer
// or a device; anything but a plain file is closed again at once.
int openPlainFile(int folder, const QByteArray &name)
{
    if (folder < 0 || !isPlainName(name))
        return -1;
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info
    {
    };
    // The type is taken from the open descriptor, not the name, so it is that of the very file the
    // caller will read.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads to the end, passing each piece on; false on a read error or past maxBytes.
template <typename Take> bool readAll(int fd, qint64 maxBytes, Take take)
{
    char buffer[65536];
    qint64 total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        // The piece is counted before the comparison: exactly maxBytes passes, one byte more
        // fails. With a limit of 131072, two full pieces pass and a third of 1 byte returns false
        // without reaching take. Pieces passed on earlier are not taken back, so a caller must
        // drop them on false.
        if (got < 0 || (total += got) > maxBytes)
            return false;
        take(buffer, got);
    }
}

} // namespace

DirectoryHandle::~DirectoryHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left at -1, so its destructor closes nothing and each descriptor keeps a single
// owner.
DirectoryHandle::DirectoryHandle(DirectoryHandle &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

DirectoryHandle &DirectoryHandle::operator=(DirectoryHandle &&other) noexcept
{
    if (this != &other) {
        // The old descriptor is closed here or it would leak; openPath relies on this to release
        // each parent as it steps down.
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
    // Empty components come from the leading slash and from doubled or trailing ones: "/home//u/"
    // opens just "home" and then "u". After a failed open the remaining components are skipped and
    // the closed handle is returned.
    for (const QByteArray &component : absolutePath.split('/')) {
        if (component.isEmpty() || !current.isOpen())
            continue;
        // The child is opened through the parent's descriptor first; only then does the assignment
        // close the parent.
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

bool DirectoryHandle::contains(const QByteArray &name) const
{
    struct stat info
    {
    };
    return isOpen() && isPlainName(name) && ::fstatat(m_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool DirectoryHandle::removeFile(const QByteArray &name) const
{
    struct stat info
    {
    };
    if (!isOpen() || !isPlainName(name) || ::fstatat(m_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // unlinkat would also remove a pipe, a socket or a device node, so the type has to be checked
    // beforehand.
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
    // AT_REMOVEDIR fails on a link, so a link is unlinked like a file; the folder it points to
    // keeps its content.
    if (S_ISLNK(info.st_mode))
        return ::unlinkat(m_fd, name.constData(), 0) == 0;
    if (!S_ISDIR(info.st_mode))
        return false;
    // The system refuses to remove a folder that still has entries, and that refusal is the
    // emptiness test.
    return ::unlinkat(m_fd, name.constData(), AT_REMOVEDIR) == 0;
}

std::optional<QByteArray> DirectoryHandle::readPlainFile(const QByteArray &name, qint64 maxBytes) const
{
    const OpenFile file(openPlainFile(m_fd, name));
    QByteArray content;
    // Content gathered before a read error or the size limit is discarded. An empty file gives an
    // empty array, which differs from nothing.
    if (file.fd() < 0
        || !readAll(file.fd(), maxBytes, [&](const char *bytes, ssize_t size) { content.append(bytes, size); }))
        return std::nullopt;
    return content;
}

DirectoryHandle::Removal DirectoryHandle::removeFileWithSha256(const QByteArray &name, const QByteArray &sha256) const
{
    struct stat named
    {
    };
    if (!isOpen() || !isPlainName(name))
        return Removal::Kept;
    // Only ENOENT proves that the name is absent; after any other error the file may still be
    // there, so it counts as kept.
    if (::fstatat(m_fd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Removal::Missing : Removal::Kept;
    const OpenFile file(openPlainFile(m_fd, name));
    struct stat read
    {
    };
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qint64 anySize = std::numeric_limits<qint64>::max();
    // The fstat result identifies the file being hashed for the comparison below. toHex gives
    // lower-case digits, so an upper-case sha256 would not match.
    if (file.fd() < 0 || ::fstat(file.fd(), &read) != 0
        || !readAll(
            file.fd(), anySize, [&](const char *bytes, ssize_t size) { hash.addData(QByteArrayView(bytes, size)); })
        || hash.result().toHex() != sha256)
        return Removal::Kept;
    // The name must still stand for the file that was read.
    if (::fstatat(m_fd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != read.st_dev
        || named.st_ino != read.st_ino)
        return Removal::Kept;
    return ::unlinkat(m_fd, name.constData(), 0) == 0 ? Removal::Removed : Removal::Kept;
}

bool DirectoryHandle::isSameFolderAs(const DirectoryHandle &other) const
{
    struct stat mine
    {
    };
    struct stat theirs
    {
    };
    // An inode number is unique only within its file system, so the device must match too. Two
    // closed handles are not the same folder, so paths that cannot be opened do not match each
    // other.
    return isOpen() && other.isOpen() && ::fstat(m_fd, &mine) == 0 && ::fstat(other.m_fd, &theirs) == 0
        && mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

} // namespace cardeon::uninstall
