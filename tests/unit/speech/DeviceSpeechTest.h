// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DeviceRecording.h"
#include "EngineEvents.h"

#include "speech/EspeakEngine.h"

#include <QList>
#include <QObject>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

// An engine speaking into the test sound server while its output device is recorded: the checks
// every engine on the one stream must pass, comparing what the device played with what the
// engine's notices say. A check that fails returns at once; the case calling it returns after it
// when it has more to check.
class DeviceSpeechTest : public QObject
{
protected:
    static inline const QString LongSentence = QStringLiteral(
        "Learning a language takes patience, and every phrase repeated aloud brings the sounds a little closer.");

    // Makes the engine and waits until it plays into the test sound server.
    template <typename... Options> void connectEngine(Options... options)
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"), "runs against the test sound server");
        m_engine = std::make_unique<cardeon::speech::EspeakEngine>(options...);
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->usesSoundServer(), 5000);
    }

    // The long sentence is heard as long as the engine says it played, with mouth records all
    // along it.
    void checkSentenceReachesTheDevice(EngineEvents &events)
    {
        using Kind = EngineEvents::Kind;
        DeviceRecording recording;
        QVERIFY(recording.start());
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

    // A reset mid-sentence ends it within the bound, and nothing is heard after it.
    void checkResetSilencesAtOnce(EngineEvents &events, qint64 stopWithinMilliseconds)
    {
        using Kind = EngineEvents::Kind;
        DeviceRecording recording;
        QVERIFY(recording.start());
        const std::uint64_t serial = speakLongSentenceFor(events, 600);
        QVERIFY(serial);
        const qint64 resetAt = events.now();
        m_engine->reset();
        QVERIFY(events.waitForStop(serial, 1000));
        QVERIFY2(events.first(Kind::Stopped)->milliseconds - resetAt < stopWithinMilliseconds,
            qPrintable(QString::number(events.first(Kind::Stopped)->milliseconds - resetAt)));
        QTest::qWait(500);
        recording.stop();
        const qint64 played = resetAt - events.first(Kind::Started)->milliseconds;
        QVERIFY2(recording.soundingMilliseconds() < played + 100,
            qPrintable(
                QStringLiteral("heard %1 ms, reset after %2 ms").arg(recording.soundingMilliseconds()).arg(played)));
    }

    // A pause of 1.5 s mid-sentence is a silence of that length in what the device plays, and the
    // sentence ends only after the resume.
    void checkPauseSilencesUntilResume()
    {
        DeviceRecording recording;
        QVERIFY(recording.start());
        EngineEvents events(*m_engine);
        const std::uint64_t serial = speakLongSentenceFor(events, 700);
        QVERIFY(serial);
        m_engine->pause();
        QTest::qWait(1500);
        QCOMPARE(events.stoppedThrough(), std::uint64_t(0));
        m_engine->resume();
        QVERIFY(events.waitForStop(serial, 20000));
        recording.stop();
        const int gap = recording.longestInnerSilenceMilliseconds();
        QVERIFY2(gap >= 1350 && gap <= 1800, qPrintable(QString::number(gap)));
    }

    // The same text spoken after setting a low and then a high value: the high one must measure
    // at least leastRatio times larger, the measure being the length heard (slow speech, the
    // low value, lasts longer) or the voice's pitch.
    void checkLowAndHighDiffer(const QString &what, const std::function<bool(int)> &setValue, int low, int high,
        bool measureLength, double leastRatio)
    {
        QList<double> measured;
        for (int value : { low, high }) {
            QVERIFY(setValue(value));
            DeviceRecording recording;
            QVERIFY(recording.start());
            EngineEvents events(*m_engine);
            QVERIFY(events.waitForStop(
                m_engine->speak(QStringLiteral("Bring me a warm loaf of bread, please."), false), 20000));
            recording.stop();
            measured << (measureLength ? recording.soundingMilliseconds() : recording.medianPitchHz());
            // Nothing measured (no sound, no voiced stretch) must not pass as a large ratio.
            QVERIFY2(measured.last() > 0, qPrintable(what));
        }
        const double ratio = measureLength ? measured[0] / measured[1] : measured[1] / measured[0];
        QVERIFY2(ratio >= leastRatio, qPrintable(QStringLiteral("%1 %2").arg(measured[0]).arg(measured[1])));
    }

    std::unique_ptr<cardeon::speech::EspeakEngine> m_engine;

private:
    // Starts the long sentence and waits until it has played for the given time; 0 when it does
    // not start.
    std::uint64_t speakLongSentenceFor(EngineEvents &events, int milliseconds)
    {
        const std::uint64_t serial = m_engine->speak(LongSentence, false);
        if (!QTest::qWaitFor([&] { return events.first(EngineEvents::Kind::Started) != nullptr; }, 2000))
            return 0;
        QTest::qWait(milliseconds);
        return serial;
    }
};
