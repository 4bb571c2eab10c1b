// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeviceSpeechTest.h"

#include "speech/BestVoiceMatch.h"

#include <QTest>

#include <cmath>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;

// Flite's default voice through the one stream into the test sound server: what the device
// plays is what the notices say, at the program's sound rate.
class TestFlitePulse : public DeviceSpeechTest
{
    Q_OBJECT
private slots:
    void initTestCase() { connectEngine(EspeakEngine::WithFlite); }

    void init()
    {
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        QVERIFY2(measuredWordErrorRate(m_engine->openVoice()->id), qPrintable(m_engine->openVoice()->name));
    }

    void sentenceIsHeardWithItsMouthWhileItPlays()
    {
        EngineEvents events(*m_engine);
        checkSentenceReachesTheDevice(events);
        if (QTest::currentTestFailed())
            return;
        // Mouth records come all along the sound, not in a burst.
        const qint64 middle
            = (events.first(Kind::Started)->milliseconds + events.first(Kind::Stopped)->milliseconds) / 2;
        const auto &all = events.events();
        const qsizetype inFirstHalf = std::count_if(
            all.begin(), all.end(), [&](const auto &e) { return e.kind == Kind::Mouth && e.milliseconds < middle; });
        QVERIFY2(inFirstHalf * 3 >= events.count(Kind::Mouth), qPrintable(QString::number(inFirstHalf)));
    }

    void resetCutsTheSoundAtOnce()
    {
        EngineEvents events(*m_engine);
        checkResetSilencesAtOnce(events, 100);
    }

    void pauseHoldsTheSound() { checkPauseSilencesUntilResume(); }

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
        const auto setValue = [&](int value) {
            if (speed)
                m_engine->setSpeed(value);
            else
                m_engine->setPitch(value);
            return true;
        };
        checkLowAndHighDiffer(
            speed ? QStringLiteral("speed") : QStringLiteral("pitch"), setValue, low, high, speed, leastRatio);
        m_engine->setSpeed(DefaultSpeed);
        m_engine->setPitch(DefaultPitch);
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
};

QTEST_GUILESS_MAIN(TestFlitePulse)
#include "test_flite_pulse.moc"
