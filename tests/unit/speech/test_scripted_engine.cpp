// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScriptedEngine.h"

#include <QSignalSpy>
#include <QTest>

using cardeon::test::ScriptedEngine;

// The scripted engine is what the controller and lesson tests lean on: its order of notices
// must match what the real engine promises.
class TestScriptedEngine : public QObject
{
    Q_OBJECT
private slots:
    // Each script step logs one bar when it returns. Words before a bar therefore came during that
    // step, and words after the last bar came while the engine ran dry. In "| start | |" the start
    // arrived during the second step.
    void notices_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("expected");

        QTest::newRow("one text") << QStringList { "speak:a" } << "| start mouth mouth stop1";
        // An empty text gives neither start nor mouth notices but still uses up a number and ends,
        // so a caller waiting on that number is released.
        QTest::newRow("empty text still ends") << QStringList { "speak:" } << "| stop1";
        QTest::newRow("texts queue") << QStringList { "speak:a", "speak:b" }
                                     << "| | start mouth mouth stop1 start mouth mouth stop2";
        // One notice ends both texts: the number is the highest request finished, so stop2 covers
        // request 1 as well.
        QTest::newRow("reset before sound drops the queue")
            << QStringList { "speak:a", "speak:b", "reset" } << "| | | stop2";
        // The stop shows up in the step after the reset, not in the reset itself, so it is
        // delivered from the event loop once reset() has returned.
        QTest::newRow("reset during sound ends it")
            << QStringList { "speak:a", "wait:60", "reset", "wait:300" } << "| start | | stop1 |";
        // The wait of 400 ms is longer than the delay and play time together (20 + 200), so
        // silence during it can only come from the pause.
        QTest::newRow("pause holds until resume")
            << QStringList { "speak:a", "pause", "wait:400", "resume" } << "| | | | start mouth mouth stop1";
        QTest::newRow("pause during sound holds the rest") << QStringList { "speak:a", "wait:60", "pause", "wait:400",
            "resume" } << "| start | | | | mouth mouth stop1";
        // The second text starts without a resume, which shows that the reset also cleared the
        // pause.
        QTest::newRow("reset while paused still ends and unpauses") << QStringList { "speak:a", "pause", "reset",
            "wait:100", "speak:b" } << "| | | stop1 | | start mouth mouth stop2";
        QTest::newRow("reset with nothing outstanding says nothing") << QStringList { "reset" } << "|";
        QTest::newRow("no voice open speaks nothing") << QStringList { "close", "speak:a" } << "| |";
    }

    void notices()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, expected);
        ScriptedEngine engine;
        // With these times a wait of 60 ms ends after the start at 20 ms but before the first
        // mouth notice, which the rows that interrupt sound depend on.
        engine.setStartDelay(20);
        engine.setPlayDuration(200);
        engine.setMouthRecordCount(2);
        QVERIFY(engine.open(cardeon::speech::defaultFirstVoiceId()));
        QStringList log;
        connect(&engine, &ScriptedEngine::audioStarted, this, [&] { log << "start"; });
        connect(&engine, &ScriptedEngine::mouthChanged, this, [&] { log << "mouth"; });
        connect(&engine, &ScriptedEngine::audioStopped, this,
            [&](std::uint64_t n) { log << QStringLiteral("stop%1").arg(n); });
        for (const QString &step : script) {
            // Takes everything after the first colon; a step without one, or with nothing behind
            // it, gives an empty string.
            const QString argument = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("speak")))
                engine.speak(argument, false);
            else if (step == QLatin1String("pause"))
                engine.pause();
            else if (step == QLatin1String("resume"))
                engine.resume();
            else if (step == QLatin1String("reset"))
                engine.reset();
            else if (step == QLatin1String("close"))
                engine.close();
            else if (step.startsWith(QLatin1String("wait")))
                QTest::qWait(argument.toInt());
            log << "|";
        }
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isBusy(), 2000);
        // Going idle ends the wait above at once, so this extra time lets a surplus notice reach
        // the log and fail the comparison.
        QTest::qWait(50);
        QCOMPARE(log.join(QLatin1Char(' ')), expected);
    }

    // One number is asked of both settings, so each row shows two ranges at work: speed is held to
    // 80 to 450 and pitch to 0 to 100. Asking for 300 leaves speed alone and cuts pitch to 100.
    void speedAndPitchClamp_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("pitch");
        QTest::newRow("zero") << 0 << 80 << 0;
        QTest::newRow("inside both") << 90 << 90 << 90;
        QTest::newRow("above pitch") << 300 << 300 << 100;
        QTest::newRow("huge") << 0x7fffffff << 450 << 100;
        QTest::newRow("negative") << -5 << 80 << 0;
    }

    void speedAndPitchClamp()
    {
        QFETCH(int, asked);
        ScriptedEngine engine;
        QVERIFY(engine.open(ScriptedEngine::standardVoices().at(2).id));
        engine.setSpeed(asked);
        engine.setPitch(asked);
        // QTEST compares the value with the column of the given name in the current row.
        QTEST(engine.speed(), "speed");
        QTEST(engine.pitch(), "pitch");
    }

    // Numbering runs on across a change of voice: the second text gets 2 although another voice
    // speaks it.
    void spokenTextsRecordTheirVoice()
    {
        ScriptedEngine engine;
        const auto voices = ScriptedEngine::standardVoices();
        QVERIFY(engine.open(voices.at(3).id));
        QCOMPARE(engine.speak(QStringLiteral("ねこ"), true), std::uint64_t(1));
        engine.setSpeed(300);
        QVERIFY(engine.open(cardeon::speech::VoiceId {}));
        // Opening a voice puts the speed back to the default, so the 300 set for the earlier voice
        // does not carry over.
        QCOMPARE(engine.speed(), cardeon::speech::DefaultSpeed);
        QCOMPARE(engine.speak(QStringLiteral("cat"), false), std::uint64_t(2));
        QCOMPARE(engine.openCount(), 2);
        // Opening over an open voice closes the old one first. After two opens only one close has
        // happened, as the second voice is still open.
        QCOMPARE(engine.closeCount(), 1);
        QCOMPARE(engine.spoken().size(), 2);
        // The voice is noted when the text is handed over, so the later change does not alter the
        // first entry.
        QCOMPARE(engine.spoken().at(0).voice, voices.at(3).id);
        QCOMPARE(engine.spoken().at(0).tagged, true);
        QCOMPARE(engine.spoken().at(1).voice, voices.at(0).id);
        QCOMPARE(engine.spokenTexts(), (QList<QString> { QStringLiteral("ねこ"), QStringLiteral("cat") }));
    }
};

QTEST_GUILESS_MAIN(TestScriptedEngine)
#include "test_scripted_engine.moc"
