// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/SpawnedProcess.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// A sound server of the test's own, in a folder of its own, to freeze, stop and start again
// beside the shared test server. Started by spawning (the thread sanitizer refuses a fork of a
// threaded process); stopped, and thawed first, when it goes.
class PrivateSoundServer
{
public:
    PrivateSoundServer()
        : m_runtime(m_dir.filePath(QStringLiteral("pulse")))
    {
    }
    ~PrivateSoundServer()
    {
        thaw();
        run(QStringLiteral("stop"));
    }
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    bool start() { return run(QStringLiteral("start")) && readPid(); }
    bool stop() { return run(QStringLiteral("stop")); }
    // Stopped by a signal, the server still accepts on its socket but never answers.
    bool freeze() { return m_pid > 0 && ::kill(m_pid, SIGSTOP) == 0; }
    bool thaw() { return m_pid > 0 && ::kill(m_pid, SIGCONT) == 0; }
    // Killed outright, the server leaves its socket behind with nobody accepting on it.
    bool kill()
    {
        if (m_pid <= 0 || ::kill(m_pid, SIGKILL) != 0)
            return false;
        for (int i = 0; i < 100 && !gone(); ++i)
            ::usleep(20000);
        return gone();
    }
    QString address() const { return QStringLiteral("unix:%1/pulse/native").arg(m_runtime); }

private:
    bool run(const QString &action) const
    {
        SpawnedProcess process;
        return process.start({ QStringLiteral(CARDEON_SOURCE_DIR "/tests/support/pulse-server.sh"), action, m_runtime })
            && process.finish();
    }
    // Ended, or ended and not yet reaped by whoever adopted it.
    bool gone() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    }
    bool readPid()
    {
        QFile file(m_runtime + QStringLiteral("/pid"));
        m_pid = file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
        return m_pid > 0;
    }

    QTemporaryDir m_dir;
    QString m_runtime;
    pid_t m_pid = 0;
};
