// SPDX-License-Identifier: GPL-3.0-or-later
// bench_reliability [--minutes N]
// 1. Stall: a scripted session speaks, and releases the volume knobs and presses mute as the
//    program's controls do, on a private sound server while the server is frozen (SIGSTOP),
//    thawed, killed and started again; a 5 ms timer on the GUI thread measures the longest gap
//    between its ticks. Goal: under 50 ms. Printed as a ratio to the goal, with the longest a
//    knob release or mute press took to return, and whether a knob release sets the volume again
//    once the server is back.
// 2. Soak (with --minutes N, default 0 = skipped): a random lesson of phrases on the real engine
//    and server for N minutes, sampling the resident memory every 10 s. Goals: growth after the
//    first minute under 2 MB, and no utterance that fails to end.

#include "support/PrivateSoundServer.h"

#include "speech/EspeakEngine.h"
#include "speech/VoiceId.h"
#include "volume/MixerRequests.h"
#include "volume/SoundServerMixer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace cardeon::speech;
using cardeon::volume::MixerRequests;
using cardeon::volume::SoundServerMixer;

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Runs the event loop for the given time while a 5 ms timer measures the longest gap.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const double gap = double(now - m_last) / 1e6;
            if (m_last > 0 && gap > m_longest) {
                m_longest = gap;
                m_longestPhase = m_phase;
            }
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    // What the session does meanwhile, named in the report of the longest stall.
    void run(const char *phase, int milliseconds, const std::function<void()> &step = {})
    {
        m_phase = phase;
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < milliseconds) {
            if (step)
                step();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    double longest() const { return m_longest; }
    const char *longestPhase() const { return m_longestPhase; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
    const char *m_phase = "";
    const char *m_longestPhase = "";
};

const QStringList phrases { QStringLiteral("The sound server may come and go."), QStringLiteral("Nothing is lost."),
    QStringLiteral("A learner repeats the phrase after the voice."), QStringLiteral("Good morning."),
    QStringLiteral("This sentence is a little longer than the others, so the lesson waits for it.") };

// The volume controls as the session uses them: a knob release every 100 ms, master and wave
// in turn, and a mute press every tenth time; what the requests answer is counted.
class KnobSession
{
public:
    KnobSession()
        : m_mixer(std::make_unique<SoundServerMixer>())
    {
        QObject::connect(&m_mixer, &MixerRequests::masterVolumeSet, [this](int percent, bool ok) {
            answer(ok);
            m_lastMaster = ok ? percent : -1;
        });
        QObject::connect(
            &m_mixer, &MixerRequests::waveVolumeSet, [this](int, bool ok, const QString &) { answer(ok); });
        QObject::connect(&m_mixer, &MixerRequests::muteToggled, [this](bool ok, bool) { answer(ok); });
        m_since.start();
    }
    void step()
    {
        if (m_since.elapsed() < 100)
            return;
        m_since.restart();
        ++m_presses;
        m_percent = (m_percent + 7) % 101;
        QElapsedTimer call;
        call.start();
        if (m_presses % 10 == 0)
            m_mixer.toggleMute();
        else if (m_presses % 2 == 0)
            m_mixer.setMasterVolume(m_percent);
        else
            m_mixer.setWaveVolume(m_percent);
        m_longestCall = std::max(m_longestCall, double(call.nsecsElapsed()) / 1e6);
    }
    void setMaster(int percent) { m_mixer.setMasterVolume(percent); }
    int lastMasterSet() const { return m_lastMaster; }
    int presses() const { return m_presses; }
    int answers() const { return m_answers; }
    int failures() const { return m_failures; }
    double longestCall() const { return m_longestCall; }

private:
    void answer(bool ok)
    {
        ++m_answers;
        if (!ok)
            ++m_failures;
    }

    MixerRequests m_mixer;
    QElapsedTimer m_since;
    int m_presses = 0;
    int m_percent = 0;
    int m_answers = 0;
    int m_failures = 0;
    int m_lastMaster = -1;
    double m_longestCall = 0;
};

int stall(PrivateSoundServer &server)
{
    EspeakEngine engine;
    StallMeter meter;
    meter.run("start-up", 3000); // the worker reaches the server meanwhile
    if (!engine.usesSoundServer() || !engine.open(defaultFirstVoiceId())) {
        std::fprintf(stderr, "needs the private sound server and the English voice\n");
        return 1;
    }
    KnobSession knobs;
    std::uint64_t last = 0;
    bool done = true;
    QObject::connect(&engine, &SpeechEngine::audioStopped, [&](std::uint64_t through) { done = through >= last; });
    const auto speakOnEnd = [&] {
        knobs.step();
        if (done) {
            done = false;
            last = engine.speak(phrases[int(QRandomGenerator::global()->bounded(phrases.size()))], false);
        }
    };
    meter.run("server healthy", 2000, speakOnEnd);
    server.freeze();
    meter.run("server frozen", 4000, [&] {
        speakOnEnd();
        engine.pause();
        engine.resume();
    });
    server.thaw();
    meter.run("server thawed", 2000, speakOnEnd);
    // The server is stopped and started beside the GUI thread, as the session would do it.
    std::thread killing([&server] { server.stop(); });
    meter.run("server killed", 3000, speakOnEnd);
    killing.join();
    std::thread restarting([&server] { server.start(); });
    meter.run("server restarting", 4000, speakOnEnd);
    restarting.join();
    // One more release once the server is surely back, and its answer.
    meter.run("server back", 1500, speakOnEnd);
    knobs.setMaster(37);
    meter.run("server back", 1500);
    const bool back = engine.usesSoundServer();
    const bool volumeBack = knobs.lastMasterSet() == 37;
    std::printf("GUI thread, longest stall through a frozen, a killed and a restarted server: %.1f ms "
                "(goal 50 ms, ratio %.2f; %s); speech on the server again afterwards: %s\n",
        meter.longest(), meter.longest() / 50.0, meter.longestPhase(), back ? "yes" : "no");
    std::printf("volume controls: %d releases and mute presses, the longest returned in %.2f ms; %d answers "
                "(%d failed while the server was gone, the rest replaced by newer ones); a release sets the "
                "volume again afterwards: %s\n",
        knobs.presses(), knobs.longestCall(), knobs.answers(), knobs.failures(), volumeBack ? "yes" : "no");
    return meter.longest() < 50.0 && back && volumeBack ? 0 : 2;
}

int soak(int minutes)
{
    EspeakEngine engine;
    StallMeter meter;
    meter.run("start-up", 3000);
    if (!engine.open(defaultFirstVoiceId()))
        return 1;
    std::uint64_t last = 0;
    bool done = true;
    QElapsedTimer sinceSpoken;
    double longestUtterance = 0;
    int utterances = 0;
    QObject::connect(&engine, &SpeechEngine::audioStopped, [&](std::uint64_t through) {
        if (through < last)
            return;
        done = true;
        longestUtterance = std::max(longestUtterance, double(sinceSpoken.elapsed()) / 1000.0);
    });
    QElapsedTimer total;
    total.start();
    double afterFirstMinute = 0;
    double peak = 0;
    qint64 nextSample = 0;
    meter.run("lesson", minutes * 60000, [&] {
        if (done) {
            done = false;
            ++utterances;
            sinceSpoken.start();
            last = engine.speak(phrases[int(QRandomGenerator::global()->bounded(phrases.size()))], false);
        }
        if (total.elapsed() >= nextSample) {
            nextSample += 10000;
            const double rss = residentMegabytes();
            if (afterFirstMinute == 0 && total.elapsed() >= 60000)
                afterFirstMinute = rss;
            peak = std::max(peak, rss);
            std::printf("%6.0f s  RSS %.1f MB\n", double(total.elapsed()) / 1000.0, rss);
            std::fflush(stdout);
        }
    });
    const double end = residentMegabytes();
    const double growth = afterFirstMinute > 0 ? end - afterFirstMinute : 0;
    std::printf("soak %d min: %d utterances, longest %.1f s, GUI stall %.1f ms; RSS after the first minute "
                "%.1f MB, at the end %.1f MB, peak %.1f MB: growth %.2f MB (goal under 2 MB, ratio %.2f)\n",
        minutes, utterances, longestUtterance, meter.longest(), afterFirstMinute, end, peak, growth, growth / 2.0);
    return growth < 2.0 && longestUtterance < 30.0 ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int minutes = 0;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--minutes"));
    if (at >= 0 && at + 1 < args.size())
        minutes = args[at + 1].toInt();
    PrivateSoundServer server;
    if (!server.start()) {
        std::fprintf(stderr, "could not start the private sound server\n");
        return 1;
    }
    qputenv("PULSE_SERVER", server.address().toLocal8Bit());
    int status = stall(server);
    if (minutes > 0)
        status = std::max(status, soak(minutes));
    return status;
}
