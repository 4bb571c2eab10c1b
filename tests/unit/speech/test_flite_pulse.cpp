// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceRecording.h"
#include "EngineEvents.h"

#include "speech/BestVoiceMatch.h"
#include "speech/EspeakEngine.h"

#include <QTest>

#include <cmath>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;

namespace {

const QString LongSentence = QStringLiteral(
    "Learning a language takes patience, and every phrase repeated aloud brings the sounds a little closer.");

} // namespace

// Flite's default voice through the one stream into the test sound server: what the device
// plays is what the notices say, at the program's sound rate.
class TestFlitePulse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"), "runs against the test sound server");
        m_engine = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite);
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->usesSoundServer(), 5000);
    }

    void init()
    {
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        QVERIFY2(measuredWordErrorRate(m_engine->openVoice()->id), qPrintable(m_engine->openVoice()->name));
    }

    void sentenceIsHeardWithItsMouthWhileItPlays()
    {
        DeviceRecording recording;
        QVERIFY(recording.start());
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(LongSentence, false);
        QVERIFY(events.waitForStop(serial, 20000));
        recording.stop();
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(serial));
        const qint64 started = events.first(Kind::Started)->milliseconds;
        const qint64 stopped = events.first(Kind::Stopped)->milliseconds;
        QVERIFY2(recording.peakRms() > 2000, qPrintable(QString::number(recording.peakRms())));
        const int heard = recording.soundingMilliseconds();
        QVERIFY2(std::abs(heard - (stopped - started)) < 300,
            qPrintable(QStringLiteral("heard %1 ms, engine %2 ms").arg(heard).arg(stopped - started)));
        // Mouth records come all along the sound, at least 25 a second, not in a burst.
        const auto &all = events.events();
        const qsizetype inFirstHalf = std::count_if(all.begin(), all.end(),
            [&](const auto &e) { return e.kind == Kind::Mouth && e.milliseconds < (started + stopped) / 2; });
        QVERIFY(events.count(Kind::Mouth) * 1000 >= 25 * (stopped - started));
        QVERIFY2(inFirstHalf * 3 >= events.count(Kind::Mouth), qPrintable(QString::number(inFirstHalf)));
    }

    void resetCutsTheSoundAtOnce()
    {
        DeviceRecording recording;
        QVERIFY(recording.start());
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(LongSentence, false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 2000);
        QTest::qWait(600);
        const qint64 resetAt = events.now();
        m_engine->reset();
        QVERIFY(events.waitForStop(serial, 1000));
        QVERIFY2(events.first(Kind::Stopped)->milliseconds - resetAt < 100,
            qPrintable(QString::number(events.first(Kind::Stopped)->milliseconds - resetAt)));
        QTest::qWait(500);
        recording.stop();
        const qint64 played = resetAt - events.first(Kind::Started)->milliseconds;
        QVERIFY2(recording.soundingMilliseconds() < played + 100,
            qPrintable(
                QStringLiteral("heard %1 ms, reset after %2 ms").arg(recording.soundingMilliseconds()).arg(played)));
    }

    void pauseHoldsTheSound()
    {
        DeviceRecording recording;
        QVERIFY(recording.start());
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(LongSentence, false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 2000);
        QTest::qWait(700);
        m_engine->pause();
        QTest::qWait(1500);
        QCOMPARE(events.stoppedThrough(), std::uint64_t(0));
        m_engine->resume();
        QVERIFY(events.waitForStop(serial, 20000));
        recording.stop();
        const int gap = recording.longestInnerSilenceMilliseconds();
        QVERIFY2(gap >= 1350 && gap <= 1800, qPrintable(QString::number(gap)));
    }

    // Each pair: the same text with a low and a high value; the high one must measure larger. The
    // speed is in words a minute (400 against 120: 3.3 times as fast); 60 steps of pitch are a
    // factor of 2.3 (each 50 steps double it), whatever the voice's own pitch.
    void speedAndPitchChangeWhatIsHeard_data()
    {
        QTest::addColumn<bool>("speed");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<double>("leastRatio");
        QTest::newRow("slow speech lasts longer") << true << 120 << 400 << 2.0;
        QTest::newRow("high pitch sounds higher") << false << 20 << 80 << 1.9;
    }

    void speedAndPitchChangeWhatIsHeard()
    {
        QFETCH(bool, speed);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(double, leastRatio);
        QList<double> measured;
        for (int value : { low, high }) {
            if (speed)
                m_engine->setSpeed(value);
            else
                m_engine->setPitch(value);
            DeviceRecording recording;
            QVERIFY(recording.start());
            EngineEvents events(*m_engine);
            QVERIFY(events.waitForStop(
                m_engine->speak(QStringLiteral("Bring me a warm loaf of bread, please."), false), 20000));
            recording.stop();
            measured << (speed ? recording.soundingMilliseconds() : recording.medianPitchHz());
            QVERIFY(measured.last() > 0);
        }
        m_engine->setSpeed(DefaultSpeed);
        m_engine->setPitch(DefaultPitch);
        const double ratio = speed ? measured[0] / measured[1] : measured[1] / measured[0];
        QVERIFY2(ratio >= leastRatio, qPrintable(QStringLiteral("%1 %2").arg(measured[0]).arg(measured[1])));
    }

    // The voices of both engines take turns on the one stream, as a lesson has them.
    void fliteAndJapaneseVoicesAlternate()
    {
        const VoiceInfo japanese = *m_engine->bestMatch(defaultSecondVoiceId());
        DeviceRecording recording;
        QVERIFY(recording.start());
        EngineEvents events(*m_engine);
        std::uint64_t last = 0;
        for (int turn = 0; turn < 4; ++turn) {
            const bool first = turn % 2 == 0;
            QVERIFY(m_engine->open(first ? defaultFirstVoiceId() : japanese.id));
            last = m_engine->speak(first ? QStringLiteral("Good morning.") : u"おはようございます。"_qs, false);
            QVERIFY(events.waitForStop(last, 10000));
        }
        recording.stop();
        QStringList expected;
        for (std::uint64_t serial = last - 3; serial <= last; ++serial)
            expected << QStringLiteral("start mouth stop%1").arg(serial);
        QCOMPARE(events.outline(), expected.join(QLatin1Char(' ')));
        QVERIFY(recording.peakRms() > 2000);
    }

    void cleanupTestCase() { m_engine.reset(); }

private:
    std::unique_ptr<EspeakEngine> m_engine;
};

QTEST_GUILESS_MAIN(TestFlitePulse)
#include "test_flite_pulse.moc"
