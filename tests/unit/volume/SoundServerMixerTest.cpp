// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlaybackStream.h"
#include "support/PrivateSoundServer.h"

#include "volume/SoundServerMixer.h"

#include <QTest>

using namespace cardeon;
using cardeon::volume::SoundServerMixer;

namespace {

// Runs SoundServerMixer against real sound servers and checks its effects by a second route,
// pactl. The tests of normal use share one server and the sink named here; init sets that sink to
// full volume and sound on before each run, and cleanupTestCase restores the shared server at the
// end. Tests that stop or freeze a server start a private one. The rule they hold the mixer to is
// that a failure returns false and leaves the outputs alone, with an error text only when the
// server itself refused.
const QString testSink = QStringLiteral("cardeon_test");

} // namespace

class SoundServerMixerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void masterVolume_data();
    void masterVolume();
    void masterRead_showsServerState_data();
    void masterRead_showsServerState();
    void mute_twoTogglesRestore_data();
    void mute_twoTogglesRestore();
    void waveVolume_data();
    void waveVolume();
    void waveRead_reportsRightChannelOfStereo_data();
    void waveRead_reportsRightChannelOfStereo();
    void wave_withoutOwnStream_failsSilently_data();
    void wave_withoutOwnStream_failsSilently();
    void wave_refusedByServer_givesServersText();
    void noServer_everythingFailsSilently();
    void serverStoppedMidRun_laterOperationsFailSilently();
    void serverHanging_answersFalseAfterTheWait();
};

// Qt Test calls this before every row of a data table as well, so no row starts from the volume or
// mute state that the row before it left.
void SoundServerMixerTest::init()
{
    QVERIFY(test::runPactl({ QStringLiteral("set-sink-volume"), testSink, QStringLiteral("100%") }));
    QVERIFY(test::runPactl({ QStringLiteral("set-sink-mute"), testSink, QStringLiteral("0") }));
}

void SoundServerMixerTest::cleanupTestCase() { test::restoreServerVolumes(); }

void SoundServerMixerTest::masterVolume_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("shown");
    QTest::newRow("silent") << 0 << 0;
    QTest::newRow("one percent") << 1 << 1;
    QTest::newRow("half") << 50 << 50;
    QTest::newRow("seventy") << 70 << 70;
    QTest::newRow("full") << 100 << 100;
    QTest::newRow("above full is clamped") << 150 << 100;
}

void SoundServerMixerTest::masterVolume()
{
    QFETCH(int, percent);
    QFETCH(int, shown);
    SoundServerMixer mixer;
    QVERIFY(mixer.setMasterVolume(percent));
    // Two equal entries are expected because the test sink is stereo and a master volume has to
    // reach both channels.
    QCOMPARE(test::sinkVolumePercents(testSink), QList<int>({ shown, shown }));
    // No volume reads as -1, so a call that returned true without writing the output would be
    // noticed.
    int read = -1;
    QVERIFY(mixer.getMasterVolume(read));
    QCOMPARE(read, shown);
}

void SoundServerMixerTest::masterRead_showsServerState_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("percent");
    QTest::newRow("even channels") << QStringLiteral("40%") << 40;
    // The mean of 20 and 60 is 40, which neither channel has by itself.
    QTest::newRow("uneven channels read their mean") << QStringLiteral("20% 60%") << 40;
    // The server lets a sink go above 100%, but the mixer's scale ends there.
    QTest::newRow("amplified reads full") << QStringLiteral("150%") << 100;
}

void SoundServerMixerTest::masterRead_showsServerState()
{
    QFETCH(QString, setting);
    QFETCH(int, percent);
    QStringList arguments { QStringLiteral("set-sink-volume"), testSink };
    // pactl takes one volume for all channels or one for each, so "20% 60%" has to become two
    // arguments.
    arguments += setting.split(QLatin1Char(' '));
    QVERIFY(test::runPactl(arguments));
    SoundServerMixer mixer;
    int read = -1;
    QVERIFY(mixer.getMasterVolume(read));
    QCOMPARE(read, percent);
}

void SoundServerMixerTest::mute_twoTogglesRestore_data()
{
    QTest::addColumn<bool>("startMuted");
    QTest::newRow("from sound on") << false;
    QTest::newRow("from muted") << true;
}

void SoundServerMixerTest::mute_twoTogglesRestore()
{
    QFETCH(bool, startMuted);
    QVERIFY(test::runPactl(
        { QStringLiteral("set-sink-mute"), testSink, startMuted ? QStringLiteral("1") : QStringLiteral("0") }));
    SoundServerMixer mixer;
    // 7 is neither of the two mute states, so it shows whether the output was written.
    std::uint32_t state = 7;
    QVERIFY(mixer.getMute(state));
    QCOMPARE(state, startMuted ? 1U : 0U);

    bool wasMuted = false;
    // The output is the state before the toggle. Starting with sound on, the first call gives
    // false and leaves the sink muted; the second gives true and leaves it sounding.
    QVERIFY(mixer.toggleMute(wasMuted));
    QCOMPARE(wasMuted, startMuted);
    QCOMPARE(test::sinkMuted(testSink), !startMuted);

    wasMuted = false;
    QVERIFY(mixer.toggleMute(wasMuted));
    QCOMPARE(wasMuted, !startMuted);
    QCOMPARE(test::sinkMuted(testSink), startMuted);
}

void SoundServerMixerTest::waveVolume_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("shown");
    QTest::newRow("mono half") << 1 << 50 << 50;
    QTest::newRow("mono one percent") << 1 << 1 << 1;
    QTest::newRow("stereo seventy") << 2 << 70 << 70;
    QTest::newRow("stereo silent") << 2 << 0 << 0;
    QTest::newRow("stereo full") << 2 << 100 << 100;
    QTest::newRow("below silent is clamped") << 2 << -20 << 0;
}

void SoundServerMixerTest::waveVolume()
{
    QFETCH(int, channels);
    QFETCH(int, percent);
    QFETCH(int, shown);
    // The mixer finds its stream by application name, so the stream takes the name from the mixer.
    // It has to live until the last check, as its sink input goes away with it.
    test::PlaybackStream stream(SoundServerMixer::streamApplicationName(), static_cast<std::uint8_t>(channels));
    QVERIFY(stream.isReady());
    SoundServerMixer mixer;
    // A text left from an earlier failure must be cleared by a call that succeeds.
    QString error = QStringLiteral("stale");
    QVERIFY(mixer.setWaveVolume(percent, error));
    QCOMPARE(error, QString());
    // The list holds the expected percentage once for each channel: {50} for the mono half row,
    // {70, 70} for stereo seventy.
    QCOMPARE(test::sinkInputVolumePercents(stream.sinkInputIndex()), QList<int>(channels, shown));
    int read = -1;
    QVERIFY(mixer.getWaveVolume(read, error));
    QCOMPARE(read, shown);
    // The device's own volume is not the wave volume.
    QCOMPARE(test::sinkVolumePercents(testSink), QList<int>({ 100, 100 }));
}

void SoundServerMixerTest::waveRead_reportsRightChannelOfStereo_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("setting");
    QTest::addColumn<int>("percent");
    // The channels differ so that the choice shows: the left would read 30 and the mean 45, but 60
    // is expected.
    QTest::newRow("stereo reads right") << 2 << QStringList { QStringLiteral("30%"), QStringLiteral("60%") } << 60;
    QTest::newRow("mono reads its channel") << 1 << QStringList { QStringLiteral("30%") } << 30;
}

void SoundServerMixerTest::waveRead_reportsRightChannelOfStereo()
{
    QFETCH(int, channels);
    QFETCH(QStringList, setting);
    QFETCH(int, percent);
    test::PlaybackStream stream(SoundServerMixer::streamApplicationName(), static_cast<std::uint8_t>(channels));
    QVERIFY(stream.isReady());
    QVERIFY(test::runPactl(
        QStringList { QStringLiteral("set-sink-input-volume"), QString::number(stream.sinkInputIndex()) } + setting));
    SoundServerMixer mixer;
    int read = -1;
    QString error;
    QVERIFY(mixer.getWaveVolume(read, error));
    QCOMPARE(read, percent);
}

void SoundServerMixerTest::wave_withoutOwnStream_failsSilently_data()
{
    QTest::addColumn<QString>("otherApplication");
    QTest::newRow("no stream at all") << QString();
    QTest::newRow("only another program's stream") << QStringLiteral("someone-else");
}

void SoundServerMixerTest::wave_withoutOwnStream_failsSilently()
{
    // An empty name stands for the row without any stream.
    QFETCH(QString, otherApplication);
    std::unique_ptr<test::PlaybackStream> other;
    if (!otherApplication.isEmpty()) {
        other = std::make_unique<test::PlaybackStream>(otherApplication, 2);
        QVERIFY(other->isReady());
        // 80% differs from the 40 tried below, so a write that went to the wrong program's stream
        // would show in the last check.
        QVERIFY(test::runPactl({ QStringLiteral("set-sink-input-volume"), QString::number(other->sinkInputIndex()),
            QStringLiteral("80%") }));
    }
    SoundServerMixer mixer;
    QString error;
    int read = -1;
    QVERIFY(!mixer.setWaveVolume(40, error));
    QCOMPARE(error, QString());
    QVERIFY(!mixer.getWaveVolume(read, error));
    QCOMPARE(error, QString());
    // The failed read must leave the caller's value as it was.
    QCOMPARE(read, -1);
    // Having no stream is no sign of a missing server.
    QVERIFY(mixer.serverAnswered());
    if (other)
        QCOMPARE(test::sinkInputVolumePercents(other->sinkInputIndex()), QList<int>({ 80, 80 }));
}

void SoundServerMixerTest::wave_refusedByServer_givesServersText()
{
    // A stream that went away between finding it and setting it: the server answers the write
    // with its own error.
    SoundServerMixer mixer;
    QString error;
    // Giving the index directly skips the search for a stream, so the write itself gets to the
    // server. The index is one that no stream is expected to have.
    QVERIFY(!mixer.setStreamVolume(987654, 2, 50, error));
    QCOMPARE(error, QStringLiteral("No such entity"));
    QVERIFY(mixer.serverAnswered());
}

void SoundServerMixerTest::noServer_everythingFailsSilently()
{
    // No socket exists at this path, so no connection can be made.
    SoundServerMixer mixer(QStringLiteral("unix:/nonexistent/cardeon-no-server"));
    int percent = -1;
    std::uint32_t state = 7;
    bool wasMuted = false;
    QString error;
    QVERIFY(!mixer.openMixer());
    QVERIFY(!mixer.getMasterVolume(percent));
    QVERIFY(!mixer.setMasterVolume(50));
    QVERIFY(!mixer.getMute(state));
    QVERIFY(!mixer.toggleMute(wasMuted));
    QVERIFY(!mixer.getWaveVolume(percent, error));
    QVERIFY(!mixer.setWaveVolume(50, error));
    // Both wave calls were given this same text, and neither may fill it: a missing server counts
    // as silence, not as a refusal.
    QCOMPARE(error, QString());
    QCOMPARE(percent, -1);
    QCOMPARE(state, 7U);
    QCOMPARE(wasMuted, false);
    QVERIFY(!mixer.serverAnswered());
}

void SoundServerMixerTest::serverStoppedMidRun_laterOperationsFailSilently()
{
    PrivateSoundServer server;
    QVERIFY(server.start());
    SoundServerMixer mixer(server.address());
    int percent = -1;
    std::uint32_t state = 7;
    // These calls succeed first, so the failures after the stop come from losing a working
    // connection and not from never having had one.
    QVERIFY(mixer.setMasterVolume(30));
    QVERIFY(mixer.getMasterVolume(percent));
    QCOMPARE(percent, 30);
    QVERIFY(mixer.getMute(state));

    QVERIFY(server.stop());
    // The successful reads overwrote both outputs, so they are set back to values that show a
    // stray write.
    percent = -1;
    state = 7;
    bool wasMuted = false;
    QString error;
    QVERIFY(!mixer.getMasterVolume(percent));
    QVERIFY(!mixer.setMasterVolume(80));
    QVERIFY(!mixer.getMute(state));
    QVERIFY(!mixer.toggleMute(wasMuted));
    QVERIFY(!mixer.setWaveVolume(50, error));
    QCOMPARE(error, QString());
    QCOMPARE(percent, -1);
    QCOMPARE(state, 7U);
    QVERIFY(!mixer.serverAnswered());
    // The tests' own server was never touched.
    QCOMPARE(test::sinkVolumePercents(testSink), QList<int>({ 100, 100 }));
}

void SoundServerMixerTest::serverHanging_answersFalseAfterTheWait()
{
    PrivateSoundServer server;
    QVERIFY(server.start());
    // The short wait keeps the test quick, since every request to the frozen server has to run it
    // out.
    SoundServerMixer mixer(server.address(), std::chrono::milliseconds(100));
    int percent = -1;
    QVERIFY(mixer.getMasterVolume(percent));

    // A frozen server still accepts on its socket but never answers: each request gives up.
    QVERIFY(server.freeze());
    std::uint32_t state = 7;
    QString error;
    // The results are only stored here and checked after the thaw and the stop. A failing QVERIFY
    // leaves the function at once, which would skip the thaw.
    const bool read = mixer.getMasterVolume(percent);
    const bool written = mixer.setMasterVolume(10);
    const bool muteRead = mixer.getMute(state);
    const bool waveWritten = mixer.setWaveVolume(50, error);
    const bool answeredWhileFrozen = mixer.serverAnswered();
    QVERIFY(server.thaw());
    // Thawed, the same connection answers again.
    QVERIFY(mixer.setMasterVolume(20));
    // The answer follows the latest requests: it was false during the freeze and turns true again
    // with the first one that succeeds.
    QVERIFY(mixer.serverAnswered());
    QVERIFY(mixer.getMasterVolume(percent));
    // 20 differs from the 10 tried during the freeze. Even if the server works through that old
    // write on waking, the later one has to win.
    QCOMPARE(percent, 20);
    QVERIFY(server.stop());
    QVERIFY(!answeredWhileFrozen);
    QVERIFY(!read);
    QVERIFY(!written);
    QVERIFY(!muteRead);
    QVERIFY(!waveWritten);
    QCOMPARE(error, QString());
}

QTEST_GUILESS_MAIN(SoundServerMixerTest)
#include "SoundServerMixerTest.moc"
