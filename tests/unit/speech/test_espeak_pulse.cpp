// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeviceRecording.h"
#include "EngineEvents.h"

#include "speech/EspeakEngine.h"
#include "speech/PulseOutput.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;

namespace {

const QString LongSentence = QStringLiteral(
    "Learning a language takes patience, and every phrase repeated aloud brings the sounds a little closer.");

} // namespace

// The real engine into the test sound server: what the device plays is what the notices say.
class TestEspeakPulse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"), "runs against the test sound server");
        m_engine = std::make_unique<EspeakEngine>();
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->usesSoundServer(), 5000);
        const auto english = m_engine->bestMatch(defaultFirstVoiceId());
        QVERIFY(english);
        const auto voices = m_engine->voices();
        m_englishIndex = std::find_if(voices.begin(), voices.end(), [&](const VoiceInfo &v) {
            return v.id == english->id;
        }) - voices.begin();
        QVERIFY(m_engine->voices().at(m_englishIndex + 1).name.endsWith(QStringLiteral("(female)")));
    }

    void init() { QVERIFY(m_engine->open(defaultFirstVoiceId())); }

    void streamIsTheProgramsOwn()
    {
        QTemporaryDir scratch;
        const QString list = QString::fromUtf8(
            SpawnedProcess::output({ QStringLiteral("pactl"), QStringLiteral("list"), QStringLiteral("sink-inputs") },
                scratch.filePath(QStringLiteral("pactl.txt"))));
        QVERIFY2(list.contains(QStringLiteral("application.name = \"cardeon\"")), qPrintable(list));
        // A media role would make every program of that role share one volume.
        QVERIFY(!list.contains(QStringLiteral("media.role")));
    }

    void sentenceReachesTheDevice()
    {
        DeviceRecording recording;
        QVERIFY(recording.start());
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(LongSentence, false);
        QVERIFY(events.waitForStop(serial, 20000));
        recording.stop();
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(serial));
        const qint64 engineLength
            = events.first(Kind::Stopped)->milliseconds - events.first(Kind::Started)->milliseconds;
        QVERIFY2(recording.peakRms() > 2000, qPrintable(QString::number(recording.peakRms())));
        const int heard = recording.soundingMilliseconds();
        QVERIFY2(std::abs(heard - engineLength) < 300,
            qPrintable(QStringLiteral("heard %1 ms, engine %2 ms").arg(heard).arg(engineLength)));
        // Mouth records follow the sound at least 25 times a second.
        QVERIFY(events.count(Kind::Mouth) * 1000 >= 25 * engineLength);
    }

    void pauseSilencesUntilResume()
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

    void resetSilencesAtOnce()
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
        QVERIFY2(events.first(Kind::Stopped)->milliseconds - resetAt < 80,
            qPrintable(QString::number(events.first(Kind::Stopped)->milliseconds - resetAt)));
        QTest::qWait(500);
        recording.stop();
        const qint64 played = resetAt - events.first(Kind::Started)->milliseconds;
        QVERIFY2(recording.soundingMilliseconds() < played + 100,
            qPrintable(
                QStringLiteral("heard %1 ms, reset after %2 ms").arg(recording.soundingMilliseconds()).arg(played)));
        // The mouth closes with the cut.
        QCOMPARE(std::prev(events.events().end(), 2)->record, cardeon::mouth::StartingMouthRecord);
    }

    // A steady tone makes a click unmistakable: cut off, its last milliseconds are as loud as the
    // rest; faded, they are nearly silent.
    void holdAndCutFadeOut_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("reset fades out") << false;
        QTest::newRow("pause fades out") << true;
    }

    void holdAndCutFadeOut()
    {
        QFETCH(bool, pause);
        const auto output = PulseOutput::connect();
        QVERIFY(output);
        std::vector<std::int16_t> tone(std::size_t { 2 } * AudioOutput::SampleRate);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = std::int16_t(10000 * std::sin(2 * M_PI * 441.0 * double(i) / AudioOutput::SampleRate));
        DeviceRecording recording;
        QVERIFY(recording.start());
        output->append(tone.data(), tone.size());
        QTest::qWait(600);
        if (pause)
            output->setPaused(true);
        else
            output->drop();
        QTest::qWait(300);
        recording.stop();
        QVERIFY2(recording.soundingMilliseconds() < 800, qPrintable(QString::number(recording.soundingMilliseconds())));
        QVERIFY2(recording.endingRatio() < 0.5, qPrintable(QString::number(recording.endingRatio())));
    }

    // Each pair: the same text with a low and a high value; the high one must measure larger.
    void attributesChangeWhatIsHeard_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<double>("leastRatio");
        QTest::newRow("slow speech lasts longer") << "speed" << 120 << 400 << 2.0;
        QTest::newRow("high pitch sounds higher") << "pitch" << 5 << 95 << 1.3;
        // The low value opens the language voice, the high one its female variant.
        QTest::newRow("female variant sounds higher") << "female" << 0 << 1 << 1.3;
    }

    void attributesChangeWhatIsHeard()
    {
        QFETCH(QString, attribute);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(double, leastRatio);
        const bool speed = attribute == QLatin1String("speed");
        QList<double> measured;
        for (int value : { low, high }) {
            if (attribute == QLatin1String("female"))
                QVERIFY(m_engine->open(m_engine->voices().at(m_englishIndex + value).id));
            else if (speed)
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
            // Nothing measured (no sound, no voiced stretch) must not pass as a large ratio.
            QVERIFY2(measured.last() > 0, qPrintable(attribute));
        }
        // Slow speech (the low value) is longer; a high pitch is higher.
        const double ratio = speed ? measured[0] / measured[1] : measured[1] / measured[0];
        QVERIFY2(ratio >= leastRatio, qPrintable(QStringLiteral("%1 %2").arg(measured[0]).arg(measured[1])));
    }

    void cleanupTestCase() { m_engine.reset(); }

private:
    std::unique_ptr<EspeakEngine> m_engine;
    qsizetype m_englishIndex = 0;
};

QTEST_GUILESS_MAIN(TestEspeakPulse)
#include "test_espeak_pulse.moc"
