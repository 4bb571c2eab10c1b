// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// A helper program started by spawning rather than forking (the thread sanitizer refuses a fork
// of a threaded process), its output going to a file.
class SpawnedProcess
{
public:
    // Starts the program (found on PATH) with its output in the file, when one is given.
    bool start(const QStringList &command, const QString &outputFile = QString())
    {
        std::vector<QByteArray> words;
        words.reserve(static_cast<std::size_t>(command.size()));
        for (const QString &word : command)
            words.push_back(word.toLocal8Bit());
        std::vector<char *> arguments;
        arguments.reserve(words.size() + 1);
        for (QByteArray &word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray path = outputFile.toLocal8Bit();
        if (!outputFile.isEmpty())
            posix_spawn_file_actions_addopen(
                &actions, STDOUT_FILENO, path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int result = posix_spawnp(&m_pid, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return result == 0;
    }

    // Waits for the end; true for a clean exit with status 0.
    bool finish()
    {
        int status = 0;
        const bool ended = m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid;
        m_pid = 0;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void terminate()
    {
        if (m_pid > 0)
            kill(m_pid, SIGTERM);
        finish();
    }

    ~SpawnedProcess() { terminate(); }

    // Runs a command to its end and gives its output.
    static QByteArray output(const QStringList &command, const QString &scratchFile)
    {
        SpawnedProcess process;
        if (!process.start(command, scratchFile) || !process.finish())
            return {};
        QFile file(scratchFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    pid_t m_pid = 0;
};
