// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckReader.h"
#include "deck/FileName.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace cardeon::deck {

// A data file opened for reading with the system's own calls: Qt's file object costs more than
// reading a small deck does. It opens without waiting, so a named pipe with no writer cannot hold
// the caller, and tells what kind of file the name led to before anything is read.
class InputFile
{
public:
    explicit InputFile(const QString &path)
        : m_descriptor(path.isEmpty()
                ? -1
                : ::open(FileName::toBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
        , m_error(path.isEmpty() ? ENOENT : errno)
    {
        if (m_descriptor >= 0 && ::fstat(m_descriptor, &m_status) != 0) {
            m_error = errno;
            ::close(m_descriptor);
            m_descriptor = -1;
        }
        if (m_descriptor >= 0)
            m_error = 0;
    }
    ~InputFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // Why it did not open: the system's error number.
    int error() const { return m_error; }
    // Whether the file is as it was when it was opened, by its size and its times of change.
    bool unchangedSinceOpened() const
    {
        struct stat now = {};
        return ::fstat(m_descriptor, &now) == 0 && now.st_size == m_status.st_size
            && now.st_mtim.tv_sec == m_status.st_mtim.tv_sec && now.st_mtim.tv_nsec == m_status.st_mtim.tv_nsec
            && now.st_ctim.tv_sec == m_status.st_ctim.tv_sec && now.st_ctim.tv_nsec == m_status.st_ctim.tv_nsec;
    }
    DeckReader::FileKind kind() const
    {
        if (S_ISREG(m_status.st_mode))
            return DeckReader::FileKind::Regular;
        if (S_ISDIR(m_status.st_mode))
            return DeckReader::FileKind::Folder;
        if (S_ISFIFO(m_status.st_mode))
            return DeckReader::FileKind::Pipe;
        if (S_ISCHR(m_status.st_mode) || S_ISBLK(m_status.st_mode))
            return DeckReader::FileKind::Device;
        return DeckReader::FileKind::Other;
    }
    // The size the file had when it was opened.
    std::size_t size() const { return m_status.st_size > 0 ? static_cast<std::size_t>(m_status.st_size) : 0; }
    // The next bytes into `block`: their count, 0 at the end, -1 on an error.
    long read(char *block, std::size_t length) const
    {
        for (;;) {
            const ssize_t got = ::read(m_descriptor, block, length);
            if (got >= 0 || errno != EINTR)
                return static_cast<long>(got);
        }
    }

private:
    int m_descriptor;
    int m_error;
    struct stat m_status = {};
};

} // namespace cardeon::deck
