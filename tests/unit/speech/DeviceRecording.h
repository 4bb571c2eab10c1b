// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SoundMeasures.h"
#include "support/SpawnedProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Records what the test sound server's output device plays, from its monitor, and measures it:
// where sound is, how long it lasts, the longest silence inside it, and its voice pitch.
class DeviceRecording
{
public:
    static constexpr int Rate = 22050;
    static constexpr int WindowFrames = Rate / 100; // 10 ms
    static constexpr double LoudRms = 300.0;

    bool start()
    {
        m_file = m_dir.filePath(QStringLiteral("recording.raw"));
        if (!m_process.start(
                { QStringLiteral("parec"), QStringLiteral("-d"), QStringLiteral("cardeon_test.monitor"),
                    QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10") },
                m_file))
            return false;
        // The recorder needs a moment before it really records.
        QTest::qWait(400);
        return QFile::exists(m_file);
    }

    void stop()
    {
        QTest::qWait(300);
        m_process.terminate();
        QFile file(m_file);
        const QByteArray raw = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        m_samples.resize(std::size_t(raw.size()) / 2);
        std::memcpy(m_samples.data(), raw.constData(), m_samples.size() * 2);
        m_loud = SoundMeasures::loudWindows(m_samples, WindowFrames, LoudRms);
    }

    double peakRms() const
    {
        double peak = 0;
        for (std::size_t i = 0; i + WindowFrames <= m_samples.size(); i += WindowFrames)
            peak = std::max(peak, SoundMeasures::rms(m_samples, i, WindowFrames));
        return peak;
    }

    // From the first to the last loud window.
    int soundingMilliseconds() const
    {
        const auto first = std::find(m_loud.begin(), m_loud.end(), true);
        const auto last = std::find(m_loud.rbegin(), m_loud.rend(), true);
        if (first == m_loud.end())
            return 0;
        return int((m_loud.rend() - last) - (first - m_loud.begin())) * 10;
    }

    int longestInnerSilenceMilliseconds() const { return SoundMeasures::longestInnerQuietMilliseconds(m_loud, 10); }

    // How loud the sound's last 2 ms are against the loudest of the 100 ms that end 10 ms before
    // its end: small when the sound fades out, large when it is cut off with a click.
    double endingRatio() const
    {
        auto last = m_samples.size();
        while (last > 0 && std::abs(int(m_samples[last - 1])) <= 30)
            --last;
        constexpr std::size_t Ms = Rate / 1000;
        if (last < 110 * Ms)
            return 1.0;
        const auto peak = [&](std::size_t from, std::size_t to) {
            int most = 0;
            for (std::size_t i = from; i < to; ++i)
                most = std::max(most, std::abs(int(m_samples[i])));
            return most;
        };
        return double(peak(last - 2 * Ms, last)) / std::max(1, peak(last - 110 * Ms, last - 10 * Ms));
    }

    // The median fundamental frequency of the voiced stretches.
    double medianPitchHz() const { return SoundMeasures::medianPitchHz(m_samples, Rate, 3 * LoudRms); }

private:
    QTemporaryDir m_dir;
    QString m_file;
    SpawnedProcess m_process;
    std::vector<std::int16_t> m_samples;
    std::vector<bool> m_loud;
};
