// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeSound.h"
#include "support/SpawnedProcess.h"

#include <QFile>
#include <QTemporaryDir>

// A virtual microphone on the shared test sound server: a null output "cardeon_learner" whose
// monitor is made the default source, and a learner's voice played into it from a file. The
// server is left as it was found: the earlier default source back, the output unloaded.
class LearnerSource
{
public:
    static constexpr const char *Sink = "cardeon_learner";
    static constexpr const char *Source = "cardeon_learner.monitor";

    LearnerSource()
    {
        m_earlierSource = pactl({ QStringLiteral("get-default-source") }).trimmed();
        m_module = pactl({ QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                             QStringLiteral("sink_name=%1").arg(QLatin1String(Sink)) })
                       .trimmed();
        pactl({ QStringLiteral("set-default-source"), QLatin1String(Source) });
    }
    ~LearnerSource()
    {
        m_voice.terminate();
        remove();
        if (!m_earlierSource.isEmpty())
            pactl({ QStringLiteral("set-default-source"), QString::fromUtf8(m_earlierSource) });
    }
    LearnerSource(const LearnerSource &) = delete;
    LearnerSource &operator=(const LearnerSource &) = delete;

    bool ready() const { return !m_module.isEmpty(); }
    // The source goes away, as a microphone unplugged.
    void remove()
    {
        if (!m_module.isEmpty())
            pactl({ QStringLiteral("unload-module"), QString::fromUtf8(m_module) });
        m_module.clear();
    }
    // Plays the sound into the source, in real time, without waiting.
    bool say(const cardeon::recording::TakeSamples &samples)
    {
        const QString path = m_dir.filePath(QStringLiteral("voice.raw"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size() * 2));
        file.close();
        return m_voice.start({ QStringLiteral("pacat"), QStringLiteral("--playback"),
            QStringLiteral("--device=%1").arg(QLatin1String(Sink)), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(cardeon::recording::TakeSampleRate),
            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), path });
    }

private:
    // Spawned, not forked: the thread sanitizer refuses a fork of a threaded process.
    QByteArray pactl(const QStringList &arguments)
    {
        const QString output = m_dir.filePath(QStringLiteral("pactl.out"));
        SpawnedProcess process;
        if (!process.start(QStringList { QStringLiteral("pactl") } + arguments, output) || !process.finish())
            return {};
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QByteArray m_earlierSource;
    QByteArray m_module;
    SpawnedProcess m_voice;
};
