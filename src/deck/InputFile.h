// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/ByteSource.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace cardeon::deck {

// A data file opened for reading with the system's own calls: Qt's file object costs more than
// reading a small deck does.
class InputFile final : public ByteSource
{
public:
    explicit InputFile(const QString &path)
        : m_descriptor(path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~InputFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // The size of a regular file, else 0.
    std::size_t size() const
    {
        struct stat status = {};
        if (::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0)
            return 0;
        return static_cast<std::size_t>(status.st_size);
    }
    // The next bytes into `block`, as readAt() counts them; for files of any kind.
    long read(char *block, std::size_t length) const
    {
        for (;;) {
            const ssize_t got = ::read(m_descriptor, block, length);
            if (got >= 0 || errno != EINTR)
                return static_cast<long>(got);
        }
    }
    // -1 on an error: a folder, a device gone, a file that cannot seek.
    long readAt(char *block, std::size_t length, std::size_t offset) const override
    {
        for (;;) {
            const ssize_t got = ::pread(m_descriptor, block, length, static_cast<off_t>(offset));
            if (got >= 0 || errno != EINTR)
                return static_cast<long>(got);
        }
    }

private:
    int m_descriptor;
};

} // namespace cardeon::deck
