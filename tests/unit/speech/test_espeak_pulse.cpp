// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeviceSpeechTest.h"

#include "speech/PulseOutput.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;

// The real engine into the test sound server: what the device plays is what the notices say.
class TestEspeakPulse : public DeviceSpeechTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        connectEngine();
        if (QTest::currentTestFailed())
            return;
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
        EngineEvents events(*m_engine);
        checkSentenceReachesTheDevice(events);
    }

    void pauseSilencesUntilResume() { checkPauseSilencesUntilResume(); }

    void resetSilencesAtOnce()
    {
        EngineEvents events(*m_engine);
        checkResetSilencesAtOnce(events, 80);
        if (QTest::currentTestFailed())
            return;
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
        const auto setValue = [&](int value) {
            if (attribute == QLatin1String("female"))
                return m_engine->open(m_engine->voices().at(m_englishIndex + value).id);
            if (attribute == QLatin1String("speed"))
                m_engine->setSpeed(value);
            else
                m_engine->setPitch(value);
            return true;
        };
        checkLowAndHighDiffer(attribute, setValue, low, high, attribute == QLatin1String("speed"), leastRatio);
    }

    void cleanupTestCase() { m_engine.reset(); }

private:
    qsizetype m_englishIndex = 0;
};

QTEST_GUILESS_MAIN(TestEspeakPulse)
#include "test_espeak_pulse.moc"
