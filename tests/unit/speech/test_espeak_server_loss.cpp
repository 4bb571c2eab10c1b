// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeviceRecording.h"
#include "EngineEvents.h"

#include "support/PrivateSoundServer.h"

#include "speech/EspeakEngine.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;

// The sound server goes away while the engine speaks (a crash, a session ending): what was
// playing ends with its notice, and speech goes on silently at the same pace.
class TestEspeakServerLoss : public QObject
{
    Q_OBJECT
private slots:
    void speechOutlivesTheServer()
    {
        PrivateSoundServer server;
        QVERIFY(server.start());
        qputenv("PULSE_SERVER", server.address().toLocal8Bit());
        EspeakEngine engine;
        QTRY_VERIFY_WITH_TIMEOUT(engine.usesSoundServer(), 5000);
        QVERIFY(engine.open(defaultFirstVoiceId()));
        EngineEvents events(engine);
        const std::uint64_t first = engine.speak(
            QStringLiteral("This sentence is long enough to be cut short when the sound server goes away."), false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 3000);
        const qint64 lostAt = events.now();
        QVERIFY(server.stop());
        QVERIFY(events.waitForStop(first, 3000));
        QVERIFY2(events.first(Kind::Stopped)->milliseconds - lostAt < 2500, "the cut speech ended");

        events.clear();
        const std::uint64_t second = engine.speak(QStringLiteral("Still here."), false);
        QVERIFY(events.waitForStop(second, 5000));
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(second));
        const qint64 paced = events.first(Kind::Stopped)->milliseconds - events.first(Kind::Started)->milliseconds;
        QVERIFY2(paced > 300, qPrintable(QString::number(paced)));
    }

    // The server comes back (restarted by the session): the next utterance is heard again.
    void speechIsHeardAgainAfterTheServerReturns()
    {
        PrivateSoundServer server;
        QVERIFY(server.start());
        qputenv("PULSE_SERVER", server.address().toLocal8Bit());
        EspeakEngine engine;
        QSignalSpy changes(&engine, &EspeakEngine::soundServerChanged);
        QTRY_VERIFY_WITH_TIMEOUT(engine.usesSoundServer(), 5000);
        QVERIFY(engine.open(defaultFirstVoiceId()));
        EngineEvents events(engine);
        QVERIFY(server.stop());
        const std::uint64_t unheard = engine.speak(QStringLiteral("Nobody hears this."), false);
        QVERIFY(events.waitForStop(unheard, 8000));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.usesSoundServer(), 5000);

        QVERIFY(server.start());
        QTRY_VERIFY_WITH_TIMEOUT(engine.usesSoundServer(), 5000);
        DeviceRecording recording;
        QVERIFY(recording.start());
        events.clear();
        const std::uint64_t heard = engine.speak(QStringLiteral("Heard again."), false);
        QVERIFY(events.waitForStop(heard, 8000));
        recording.stop();
        QVERIFY2(recording.peakRms() > DeviceRecording::LoudRms, qPrintable(QString::number(recording.peakRms())));
        QCoreApplication::processEvents();
        QCOMPARE(changes.size(), 3);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
        QCOMPARE(changes.at(2).at(0).toBool(), true);
        QVERIFY(server.stop());
    }

    // A frozen server (stopped, its socket still there) never answers: making the engine and
    // using it must not wait for it. The bound only tells a hang from a wait; the stall itself is
    // measured by bench/reliability.
    void frozenServerHoldsNothing()
    {
        PrivateSoundServer server;
        QVERIFY(server.start());
        qputenv("PULSE_SERVER", server.address().toLocal8Bit());
        QVERIFY(server.freeze());
        QElapsedTimer clock;
        clock.start();
        {
            EspeakEngine engine;
            QVERIFY(engine.open(defaultFirstVoiceId()));
            EngineEvents events(engine);
            const std::uint64_t serial = engine.speak(QStringLiteral("Spoken while the server sleeps."), false);
            engine.pause();
            engine.resume();
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(!engine.usesSoundServer());
            // Silent pacing goes on once the connection has given up.
            QVERIFY(events.waitForStop(serial, 15000));
            QVERIFY(server.thaw());
        }
        QVERIFY(server.stop());
    }
};

QTEST_GUILESS_MAIN(TestEspeakServerLoss)
#include "test_espeak_server_loss.moc"
