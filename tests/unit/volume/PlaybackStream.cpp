// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlaybackStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <pulse/pulseaudio.h>

namespace cardeon::test {

namespace {

// Gives the volume tests a live stream on the sound server and a second way to look at its
// volumes. PlaybackStream talks to the server through libpulse on a threaded main loop, whose lock
// guards the context and the stream; state callbacks run on that loop's thread and wake the
// waiting constructor. The free functions run pactl as a separate process instead and parse what
// it prints, so a test can check a change by another route than the one that made it.
void signalLoop(pa_threaded_mainloop *loop) { pa_threaded_mainloop_signal(loop, 0); }

// A pactl that cannot start, crashes, exits with an error or is still running after ten seconds
// gives an empty result, which the readers below turn into no volumes or not muted.
QByteArray pactlOutput(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QStringList onServer(const QString &server, const QStringList &arguments)
{
    return server.isEmpty() ? arguments : QStringList { QStringLiteral("--server=") + server } + arguments;
}

} // namespace

PlaybackStream::PlaybackStream(const QString &applicationName, std::uint8_t channels)
{
    m_loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_start(m_loop);
    // The loop's thread is already running, so the lock is held throughout the setup. Waiting
    // gives it up for a while, which is what lets the callbacks run.
    pa_threaded_mainloop_lock(m_loop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), applicationName.toUtf8().constData());
    pa_context_set_state_callback(
        m_context, [](pa_context *, void *loop) { signalLoop(static_cast<pa_threaded_mainloop *>(loop)); }, m_loop);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        // The state is tested again after every wake. A context that fails or ends is no longer
        // good, so the wait stops then too, and the stream is not made.
        while (
            PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) && pa_context_get_state(m_context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
    }
    if (pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        const pa_sample_spec spec { PA_SAMPLE_S16LE, 22050, channels };
        m_stream = pa_stream_new(m_context, "speech", &spec, nullptr);
        pa_stream_set_state_callback(
            m_stream, [](pa_stream *, void *loop) { signalLoop(static_cast<pa_threaded_mainloop *>(loop)); }, m_loop);
        pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_START_CORKED, nullptr, nullptr);
        while (PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)) && pa_stream_get_state(m_stream) != PA_STREAM_READY)
            pa_threaded_mainloop_wait(m_loop);
        // The index stays 0 unless the stream became ready, so isReady has to be asked before the
        // index is used.
        m_ready = pa_stream_get_state(m_stream) == PA_STREAM_READY;
        if (m_ready)
            m_index = pa_stream_get_index(m_stream);
    }
    pa_threaded_mainloop_unlock(m_loop);
}

PlaybackStream::~PlaybackStream()
{
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    pa_threaded_mainloop_unlock(m_loop);
    // The stop waits for the loop's thread to end, and that thread needs the lock to get there, so
    // the lock is given up first.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

QList<int> sinkVolumePercents(const QString &sink, const QString &server)
{
    const QString text = QString::fromUtf8(pactlOutput(onServer(server, { QStringLiteral("get-sink-volume"), sink })));
    QList<int> percents;
    // pactl prints a channel as a raw value, a percentage and decibels with slashes between:
    // "32768 /  50% / -18.06 dB" yields 50, one match for each channel.
    static const QRegularExpression percent(QStringLiteral("/\\s*(\\d+)%"));
    for (auto it = percent.globalMatch(text); it.hasNext();)
        percents.append(it.next().captured(1).toInt());
    return percents;
}

bool sinkMuted(const QString &sink, const QString &server)
{
    return pactlOutput(onServer(server, { QStringLiteral("get-sink-mute"), sink })).contains("yes");
}

QList<int> sinkInputVolumePercents(std::uint32_t index)
{
    const QJsonArray inputs = QJsonDocument::fromJson(pactlOutput({ QStringLiteral("-f"), QStringLiteral("json"),
                                                          QStringLiteral("list"), QStringLiteral("sink-inputs") }))
                                  .array();
    QList<int> percents;
    for (const auto &input : inputs) {
        const QJsonObject object = input.toObject();
        if (object.value(QStringLiteral("index")).toInteger() != qint64(index))
            continue;
        const QJsonObject volume = object.value(QStringLiteral("volume")).toObject();
        // The object is walked in the order of its keys, so front-left comes before front-right.
        for (auto it = volume.begin(); it != volume.end(); ++it) {
            QString shown = it.value().toObject().value(QStringLiteral("value_percent")).toString();
            percents.append(shown.remove(QLatin1Char('%')).toInt());
        }
    }
    return percents;
}

bool runPactl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void restoreServerVolumes()
{
    runPactl({ QStringLiteral("set-sink-volume"), QStringLiteral("cardeon_test"), QStringLiteral("100%") });
    runPactl({ QStringLiteral("set-sink-mute"), QStringLiteral("cardeon_test"), QStringLiteral("0") });
    // The volume is set through a live stream, so one is opened briefly for it. If it does not
    // become ready, this step is left out without a report.
    PlaybackStream stream(QStringLiteral("cardeon"), 2);
    if (stream.isReady())
        runPactl({ QStringLiteral("set-sink-input-volume"), QString::number(stream.sinkInputIndex()),
            QStringLiteral("100%") });
}

} // namespace cardeon::test
