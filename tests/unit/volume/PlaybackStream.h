// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace cardeon::test {

// A playback stream of this process on the test sound server, made the way the program's speech
// output makes its own: application name "cardeon", no media role, connected and corked. Its
// sink input is what the wave volume acts on.
class PlaybackStream
{
public:
    PlaybackStream(const QString &applicationName, std::uint8_t channels);
    ~PlaybackStream();
    PlaybackStream(const PlaybackStream &) = delete;
    PlaybackStream &operator=(const PlaybackStream &) = delete;

    bool isReady() const { return m_ready; }
    std::uint32_t sinkInputIndex() const { return m_index; }

private:
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    bool m_ready = false;
    std::uint32_t m_index = 0;
};

// What `pactl` (using PULSE_SERVER of the environment, or the server given) reports: every
// channel's volume in percent, for the default test device or for one sink input; empty when it
// is not found.
QList<int> sinkVolumePercents(const QString &sink, const QString &server = QString());
bool sinkMuted(const QString &sink, const QString &server = QString());
QList<int> sinkInputVolumePercents(std::uint32_t index);
bool runPactl(const QStringList &arguments);
// Puts back what the volume tests change on the shared test server: the test device at full
// volume and not muted, and full volume remembered for streams named "cardeon", so the tests that
// record speech afterwards hear it.
void restoreServerVolumes();

} // namespace cardeon::test
