// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineEvents.h"
#include "SpawnedProcess.h"

#include "speech/EspeakEngine.h"

#include <QTemporaryDir>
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
        QTemporaryDir dir;
        QVERIFY(server(QStringLiteral("start"), dir.path()));
        qputenv("PULSE_SERVER", QByteArray("unix:") + dir.path().toLocal8Bit() + "/pulse/native");
        EspeakEngine engine;
        QVERIFY(engine.usesSoundServer());
        QVERIFY(engine.open(defaultFirstVoiceId()));
        EngineEvents events(engine);
        const std::uint64_t first = engine.speak(
            QStringLiteral("This sentence is long enough to be cut short when the sound server goes away."), false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 3000);
        const qint64 lostAt = events.now();
        QVERIFY(server(QStringLiteral("stop"), dir.path()));
        QVERIFY(events.waitForStop(first, 3000));
        QVERIFY2(events.first(Kind::Stopped)->milliseconds - lostAt < 2500, "the cut speech ended");

        events.clear();
        const std::uint64_t second = engine.speak(QStringLiteral("Still here."), false);
        QVERIFY(events.waitForStop(second, 5000));
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(second));
        const qint64 paced = events.first(Kind::Stopped)->milliseconds - events.first(Kind::Started)->milliseconds;
        QVERIFY2(paced > 300, qPrintable(QString::number(paced)));
    }

private:
    static bool server(const QString &action, const QString &dir)
    {
        SpawnedProcess process;
        return process.start({ QStringLiteral(CARDEON_SOURCE_DIR "/tests/support/pulse-server.sh"), action, dir })
            && process.finish();
    }
};

QTEST_GUILESS_MAIN(TestEspeakServerLoss)
#include "test_espeak_server_loss.moc"
