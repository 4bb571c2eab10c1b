// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeLessonClock.h"
#include "ScriptedLessonHost.h"
#include "lesson/LessonRunner.h"

#include <QTest>

#include <memory>

using namespace cardeon;
using namespace std::chrono_literals;
using lesson::LessonOrder;
using test::ScriptedLessonHost;

// Runs lessons in scripted time and compares the host calls they make with expected logs. A test
// builds a Fixture, sets the host's settings and hooks, calls start or startReview, and then moves
// the clock, whose wakes carry the lesson on. The host logs each call as a time and a token, so
// "3000 B1" is B on page 1 at 3000 ms, and trace() gives the tokens without times and without Y, V
// and S. The start call must come before the clock moves, since the lesson does its first work at
// the first wake. Clock, host and runner belong to one Fixture, so tests share no state.
Q_DECLARE_METATYPE(ScriptedLessonHost::Speech)

namespace {

// The runner with its scripted world, time standing at 0.
struct Fixture
{
    // Members are built in the order of their declaration, not of this list: the clock first, then
    // the host that is given it, then the runner that is given both. Declaring them in another
    // order would pass on objects that are not built yet.
    Fixture()
        : host(clock)
        , runner(host, clock)
    {
        // Closes the loop from the scripted speech back to the runner. The callback holds this, so
        // a Fixture must stay where it was built: the host in a copy would still report to the
        // first Fixture's runner.
        host.speechEnded = [this](std::uint64_t through) { runner.speechEnded(through); };
    }
    // Takes all waiting out of the steps, so that a test's times come from speech, rests and grade
    // waits alone. The default pause after step 1 is 2 s, as the default sequence shows.
    void zeroPauses() { host.lessonSettings.pauseAfterStep = { 0, 0, 0, 0 }; }

    test::FakeLessonClock clock;
    ScriptedLessonHost host;
    lesson::LessonRunner runner;
};

// The cast cuts off parts of a millisecond, so a gap of 100.9 ms would count as 100.
qint64 ms(test::FakeLessonClock::Time t) { return std::chrono::duration_cast<std::chrono::milliseconds>(t).count(); }

} // namespace

// The lesson runner against a scripted deck and speech, on a clock the test moves.
class TestLessonRunner : public QObject
{
    Q_OBJECT
private slots:
    void defaultLessonSequence();
    void pageCycle_data();
    void pageCycle();
    void noStepShowsMessageAndSpeaksNothing();
    void secondStartIsIgnored();
    void stopEndsAtOnce_data();
    void stopEndsAtOnce();
    void reentryFromHostCall_data();
    void reentryFromHostCall();
    void pausesKeepTheirDeadline_data();
    void pausesKeepTheirDeadline();
    void speechEndNotice_data();
    void speechEndNotice();
    void settingsAreReadAtEachUse();
    void restAfterRevealIsTimed();
    void eachPageReturnsToTheEventLoop_data();
    void eachPageReturnsToTheEventLoop();
    void reviewLesson_data();
    void reviewLesson();
};

// Pins the complete log of a default lesson, with the Y, V and S entries that the other tests
// leave out. Three pages with page 0 current give two spoken pages, because page order begins by
// moving on. A1 speaks from 0 to 1000, its pause of 2 s ends at 3000, and B1 speaks from 3000 to
// 4000 with no pause after it, so page 2 follows at 4000.
void TestLessonRunner::defaultLessonSequence()
{
    Fixture f;
    QVERIFY(f.runner.start(LessonOrder::PageOrder));
    QVERIFY(f.runner.running());
    QVERIFY(f.host.entries.isEmpty()); // the start command returns before anything happens
    f.clock.advanceTo(60s);
    const QStringList expected {
        "0 Y", "0 V", "0 N1", "0 S", "0 A1", "3000 T", "3000 S", "3000 B1", //
        "4000 N2", "4000 S", "4000 A2", "7000 T", "7000 S", "7000 B2", "8000 E", //
    };
    QCOMPARE(f.host.entries, expected);
    QVERIFY(!f.runner.running());
    // A lesson that has ended must leave no wake behind, or it would go on waking the event loop
    // with nothing to do.
    QVERIFY(!f.clock.wakePending());
}

// Steps 1 and 2 speak A, steps 3 and 4 speak B. A reveal point from 1 to 4 puts T just before the
// step of that number, and is lost with the step when that is off; point 5 puts T after the last
// step. Pages count from 0, so 3 pages started on page 0 give N1 and N2.
void TestLessonRunner::pageCycle_data()
{
    QTest::addColumn<QString>("steps"); // NPCheck1 .. NPCheck4
    QTest::addColumn<int>("point");
    QTest::addColumn<bool>("neverReveal");
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<bool>("currentFirst");
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("hiddenAtStart");
    QTest::addColumn<QString>("trace");

    QTest::newRow("reveal point 1 before the first speech")
        << "1010" << 1 << false << false << false << false << 0 << 3 << false << "N1 T A1 B1 N2 T A2 B2 E";
    // Step 2 speaks A again, so the reveal falls between the two: A1 from step 1, T, then A1 from
    // step 2.
    QTest::newRow("reveal point 2 with step 2 on")
        << "1110" << 2 << false << false << false << false << 0 << 3 << false << "N1 A1 T A1 B1 N2 A2 T A2 B2 E";
    QTest::newRow("reveal point 2 with step 2 off never reveals")
        << "1010" << 2 << false << false << false << false << 0 << 3 << false << "N1 A1 B1 N2 A2 B2 E";
    QTest::newRow("reveal point 3 with step 3 off never reveals")
        << "1000" << 3 << false << false << false << false << 0 << 3 << false << "N1 A1 N2 A2 E";
    QTest::newRow("reveal point 4 with step 4 on")
        << "1011" << 4 << false << false << false << false << 0 << 3 << false << "N1 A1 B1 T B1 N2 A2 B2 T B2 E";
    QTest::newRow("reveal point 4 with step 4 off never reveals")
        << "1010" << 4 << false << false << false << false << 0 << 3 << false << "N1 A1 B1 N2 A2 B2 E";
    QTest::newRow("reveal point 5 after the last step")
        << "1010" << 5 << false << false << false << false << 0 << 3 << false << "N1 A1 B1 T N2 A2 B2 T E";
    QTest::newRow("reveal point outside 1 to 5 never reveals")
        << "1010" << 7 << false << false << false << false << 0 << 3 << false << "N1 A1 B1 N2 A2 B2 E";
    QTest::newRow("never reveal at the default point")
        << "1010" << 3 << true << false << false << false << 0 << 3 << false << "N1 A1 B1 N2 A2 B2 E";
    QTest::newRow("never reveal at point 1")
        << "1010" << 1 << true << false << false << false << 0 << 3 << false << "N1 A1 B1 N2 A2 B2 E";
    // T still comes directly before the step it belongs to, although no step has spoken on the
    // page yet.
    QTest::newRow("only step 4") << "0001" << 4 << false << false << false << false << 0 << 3 << false
                                 << "N1 T B1 N2 T B2 E";
    QTest::newRow("one page only") << "1010" << 3 << false << true << false << false << 0 << 3 << false
                                   << "N1 A1 T B1 E";
    QTest::newRow("current page first") << "1010" << 3 << false << false << true << false << 0 << 3 << false
                                        << "A0 T B0 N1 A1 T B1 N2 A2 T B2 E";
    QTest::newRow("current page and one page: exactly that page")
        << "1010" << 3 << false << true << true << false << 1 << 3 << false << "A1 T B1 E";
    // The small n is a move that finds no next page. The page stays 2 and is still spoken once
    // before the lesson ends.
    QTest::newRow("started on the last page")
        << "1010" << 3 << false << false << false << false << 2 << 3 << false << "n A2 T B2 E";
    // The first T comes before the page move and puts the host's hidden flag back to false. The T
    // between A2 and B2 is the ordinary reveal at point 3.
    QTest::newRow("revealed fields are hidden again at the start")
        << "1010" << 3 << false << false << false << false << 1 << 3 << true << "T N2 A2 T B2 E";
    QTest::newRow("hidden again at the start, revealed at point 1 on the last page")
        << "1010" << 1 << false << false << false << false << 2 << 3 << true << "T n T A2 B2 E";
    // Random order logs its moves as Z with the page chosen. It has no last page of its own, so
    // the test has to stop it, and the log shows "stop" before the E that the stop brings about.
    QTest::newRow("random order runs until stopped")
        << "1010" << 3 << false << false << false << true << 0 << 3 << false << "Z2 A2 T B2 Z0 A0 T B0 Z1 A1 stop E";
    QTest::newRow("random order, one page")
        << "1010" << 3 << false << true << false << true << 0 << 3 << false << "Z2 A2 T B2 E";
    QTest::newRow("random order, current page first")
        << "1010" << 3 << false << false << true << true << 1 << 3 << false << "A1 T B1 Z2 A2 T B2 Z0 A0 stop E";
    QTest::newRow("random order without pages ends at once")
        << "1010" << 3 << false << false << false << true << 0 << 0 << false << "E";
    // Unlike random order, page order does not look at the page count first: the move fails as n,
    // and page 0 is spoken even in an empty deck.
    QTest::newRow("page order without pages does the empty page once")
        << "1010" << 3 << false << false << false << false << 0 << 0 << false << "n A0 T B0 E";
}

void TestLessonRunner::pageCycle()
{
    QFETCH(QString, steps);
    QFETCH(int, point);
    QFETCH(bool, neverReveal);
    QFETCH(bool, onePage);
    QFETCH(bool, currentFirst);
    QFETCH(bool, random);
    QFETCH(int, startPage);
    QFETCH(int, pages);
    QFETCH(bool, hiddenAtStart);
    QFETCH(QString, trace);

    Fixture f;
    f.zeroPauses();
    auto &s = f.host.lessonSettings;
    for (int i = 0; i < 4; ++i)
        s.stepOn.at(i) = steps.at(i) == '1' ? 1 : 0;
    s.revealPoint = point;
    s.neverReveal = neverReveal;
    s.onePageOnly = onePage;
    s.startOnCurrentPage = currentFirst;
    // With reveals turned off a long rest must never be taken: it would cut the traces short.
    s.restAfterReveal = neverReveal ? 30 : 0;
    f.host.page = startPage;
    f.host.pages = pages;
    f.host.hidden = hiddenAtStart;

    // At 100 ms for each speech and no pauses, a page with A and B takes 200 ms. The third page of
    // a random lesson therefore begins at 400 ms and speaks A until 500 ms, which puts 450 ms
    // inside that speech.
    f.host.speechTime = 100ms;
    QVERIFY(f.runner.start(random ? LessonOrder::Random : LessonOrder::PageOrder));
    // A random lesson runs until stopped: stop it in its third page's first speech.
    f.clock.advanceTo(random ? 450ms : 60s);
    // A random lesson limited to one page, or without pages, has ended by itself before 450 ms. It
    // takes no stop here, and its trace has no "stop" token.
    if (f.runner.running()) {
        f.host.log("stop");
        f.runner.requestStop();
    }
    QCOMPARE(f.host.trace(), trace);
    QVERIFY(!f.runner.running());
    QVERIFY(!f.clock.wakePending());
}

// With all steps off the lesson clears the hidden state first and then shows the message, both at
// the first wake. It counts as running while the message is up, so a second start is refused
// during that time. No E is logged on this path, unlike a stop made from within the message.
void TestLessonRunner::noStepShowsMessageAndSpeaksNothing()
{
    Fixture f;
    f.host.lessonSettings.stepOn = { 0, 0, 0, 0 };
    f.host.hidden = true;
    bool runningDuringMessage = false;
    f.host.onInform = [&] { runningDuringMessage = f.runner.running(); };
    f.runner.start(LessonOrder::PageOrder);
    f.clock.advanceTo(10s);
    QCOMPARE(f.host.entries, QStringList({ "0 T", "0 M" }));
    QCOMPARE(f.host.messages,
        QStringList { QStringLiteral("ツールバーの「設定」→「レッスン」で\n読み上げの設定をしてください") });
    QVERIFY(runningDuringMessage);
    QVERIFY(!f.runner.running());
    QVERIFY(!f.host.hidden);
}

// At 1500 ms the first lesson is in the pause after A1, which lasts from 1000 to 3000. The refused
// start must not change the order either, since the runner would then choose the remaining pages
// at random; the trace shows the first lesson running on undisturbed.
void TestLessonRunner::secondStartIsIgnored()
{
    Fixture f;
    QVERIFY(f.runner.start(LessonOrder::PageOrder));
    f.clock.advanceTo(1500ms);
    QVERIFY(!f.runner.start(LessonOrder::Random));
    QVERIFY(!f.runner.randomOrder());
    f.clock.advanceTo(60s);
    QCOMPARE(f.host.trace(), QString("N1 A1 T B1 N2 A2 T B2 E"));
    QVERIFY(f.runner.start(LessonOrder::Random)); // a new lesson once the first has ended
}

void TestLessonRunner::stopEndsAtOnce_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("stopMs");
    QTest::addColumn<ScriptedLessonHost::Speech>("speech");
    QTest::addColumn<QString>("trace");

    // Defaults with a 30 s pause after step 1: A1 0..1000, pause 1000..31000.
    const auto later = ScriptedLessonHost::Speech::Later;
    // 5037 is no multiple of 100, so an end put off until a round tick would show up as a
    // different time for E.
    QTest::newRow("stop in a 30 s pause") << false << 5037 << later << "N1 A1 E";
    QTest::newRow("stop during speech") << false << 400 << later << "N1 A1 E";
    QTest::newRow("stop during speech that never ends")
        << false << 20000 << ScriptedLessonHost::Speech::Never << "N1 A1 E";
    // No clock step is taken here. The lesson has been started but has had no wake, so the stop
    // must cancel the pending one and E is the sole token.
    QTest::newRow("stop before the first step") << false << 0 << later << "E";
    QTest::newRow("window closes in a pause") << true << 5037 << later << "N1 A1 E";
    QTest::newRow("window closes during speech") << true << 400 << later << "N1 A1 E";
}

// Stop and close must both finish inside the call itself: running() is false and E is logged with
// the current time before the clock moves again.
void TestLessonRunner::stopEndsAtOnce()
{
    QFETCH(bool, close);
    QFETCH(int, stopMs);
    QFETCH(ScriptedLessonHost::Speech, speech);
    QFETCH(QString, trace);

    Fixture f;
    f.host.speech = speech;
    f.host.lessonSettings.pauseAfterStep.at(0) = 30;
    f.runner.start(LessonOrder::PageOrder);
    if (stopMs > 0)
        f.clock.advanceTo(std::chrono::milliseconds(stopMs));
    close ? f.runner.endForClose() : f.runner.requestStop();
    QVERIFY(!f.runner.running());
    QCOMPARE(f.host.timeOf("E"), qint64(stopMs));
    QVERIFY(!f.clock.wakePending());
    // Goes well past the end of the speech and of the 30 s pause, so that a leftover wake or a
    // late speech end would add tokens to the trace.
    f.clock.advanceTo(120s);
    QCOMPARE(f.host.trace(), trace);
}

void TestLessonRunner::reentryFromHostCall_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("trace");

    QTest::newRow("stop while the no-step message is shown") << "message" << false << "M E";
    QTest::newRow("close while the no-step message is shown") << "message" << true << "M E";
    QTest::newRow("stop inside the second-voice command") << "voice" << false << "E";
    QTest::newRow("stop inside a page move") << "page" << false << "N1 E";
    // E stands before A1 because the speech hook runs before the host logs the call. The runner
    // ends within its own speak command, and the command then returns to a lesson that is over.
    QTest::newRow("stop inside a speak command") << "speak" << false << "N1 E A1";
    // The first lesson has already moved to page 1 when it is stopped. The new one starts from
    // there, moves to page 2, the last, and speaks that page alone.
    QTest::newRow("stop and restart inside a page move") << "restart" << false << "N1 E N2 A2 T B2 E";
}

// A host call may run the event loop (a message box) and with it a stop, a close or a new start;
// the lesson that was interrupted must do nothing more.
void TestLessonRunner::reentryFromHostCall()
{
    QFETCH(QString, where);
    QFETCH(bool, close);
    QFETCH(QString, trace);

    Fixture f;
    auto stop = [&] { close ? f.runner.endForClose() : f.runner.requestStop(); };
    // Lets a hook act one time. Without it the page move of the restarted lesson would stop and
    // restart again, and its trace would not reach A2.
    bool once = true;
    if (where == "message") {
        f.host.lessonSettings.stepOn = { 0, 0, 0, 0 };
        f.host.onInform = stop;
    } else if (where == "voice" || where == "speak") {
        const char call = where == "voice" ? 'V' : 'A';
        f.host.onSpeechCall = [&, call](char made) {
            if (made == call && std::exchange(once, false))
                stop();
        };
    } else {
        f.host.onPage = [&] {
            if (!std::exchange(once, false))
                return;
            // The stop must come first: start refuses while a lesson is running, and the restart
            // succeeds because the stop has taken effect when it returns.
            stop();
            if (where == "restart")
                f.runner.start(LessonOrder::PageOrder);
        };
    }
    f.runner.start(LessonOrder::PageOrder);
    f.clock.advanceTo(60s);
    QCOMPARE(f.host.trace(), trace);
    QVERIFY(!f.runner.running());
}

void TestLessonRunner::pausesKeepTheirDeadline_data()
{
    QTest::addColumn<int>("latenessMs");
    QTest::newRow("wakes on time") << 0;
    QTest::newRow("every wake 30 ms late") << 30;
    QTest::newRow("every wake 99 ms late") << 99;
}

// A 30 s pause after step 1: it ends at its deadline plus the lateness of one wake, not of all
// its ticks, and the stop check comes at least every 100 ms.
void TestLessonRunner::pausesKeepTheirDeadline()
{
    QFETCH(int, latenessMs);
    Fixture f;
    f.clock.lateness = std::chrono::milliseconds(latenessMs);
    // Speech that ends inside the command takes no time, so the pause begins at the very moment of
    // A1 and the two times differ by the pause and the lateness alone.
    f.host.speech = ScriptedLessonHost::Speech::InsideCommand;
    f.host.lessonSettings.pauseAfterStep.at(0) = 30;
    f.host.lessonSettings.onePageOnly = 1;
    f.runner.start(LessonOrder::PageOrder);
    f.clock.advanceTo(40s);

    const qint64 start = latenessMs; // the first step happens at the first (late) wake
    QCOMPARE(f.host.timeOf("A1"), start);
    // With wakes 30 ms late, A1 comes at 30 and B1 at 30 + 30000 + 30 = 30060. If each tick of 100
    // ms passed its lateness on to the next, some 300 ticks would make the pause about 9 s too
    // long.
    QCOMPARE(f.host.timeOf("B1"), start + 30000 + latenessMs);
    qint64 widest = 0;
    // Starts at 2 so that the first gap measured lies between the second and third wakes; the gap
    // after the wake that begins the lesson is left out.
    for (qsizetype i = 2; i < f.clock.wakeTimes.size(); ++i) // the first wake begins the lesson
        widest = std::max(widest, ms(f.clock.wakeTimes.at(i) - f.clock.wakeTimes.at(i - 1)));
    QVERIFY2(widest <= 100, qPrintable(QString("ticks %1 ms apart").arg(widest)));
}

// The pause of 2 s counts from the moment the runner learns that A1 has ended, so the second
// speech is due 2000 ms after that.
void TestLessonRunner::speechEndNotice_data()
{
    QTest::addColumn<ScriptedLessonHost::Speech>("speech");
    QTest::addColumn<int>("speechMs");
    QTest::addColumn<int>("secondSpeechAtMs"); // -1: never

    using Speech = ScriptedLessonHost::Speech;
    QTest::newRow("notice after the audio") << Speech::Later << 1000 << 3000;
    QTest::newRow("notice inside the speak command") << Speech::InsideCommand << 0 << 2000;
    QTest::newRow("ended before the wait, no notice") << Speech::BeforeWait << 0 << 2000;
    // The speech ends at 1050 without a notice. The runner finds out at its tick at 1100, and the
    // pause then runs until 3100.
    QTest::newRow("notice lost, accounting seen at the next tick") << Speech::GetterOnly << 1050 << 3100;
    QTest::newRow("no voice open: no request, go on") << Speech::NoRequest << 0 << 2000;
    QTest::newRow("no end ever: waits") << Speech::Never << 0 << -1;
}

void TestLessonRunner::speechEndNotice()
{
    QFETCH(ScriptedLessonHost::Speech, speech);
    QFETCH(int, speechMs);
    QFETCH(int, secondSpeechAtMs);

    Fixture f;
    f.host.speech = speech;
    f.host.speechTime = std::chrono::milliseconds(speechMs);
    f.runner.start(LessonOrder::PageOrder);
    f.clock.advanceTo(60s);
    // timeOf gives -1 for a token that was not logged, which is what the case without any speech
    // end expects. That lesson must also still be running after 60 s, not have given up.
    QCOMPARE(f.host.timeOf("B1"), qint64(secondSpeechAtMs));
    QCOMPARE(f.runner.running(), secondSpeechAtMs < 0);
}

// The dialog cannot open during a lesson, but the values must still be taken when used.
void TestLessonRunner::settingsAreReadAtEachUse()
{
    Fixture f;
    // The hook acts during the speech of step 1 on page 1, before its pause is measured and before
    // step 2 is looked at. It runs again for the second A1, where it sets the same values.
    f.host.onSpeechCall = [&](char call) {
        if (call == 'A' && f.host.page == 1) {
            f.host.lessonSettings.pauseAfterStep.at(0) = 5; // during the speech before its pause
            f.host.lessonSettings.stepOn.at(1) = 1; // step 2 has not begun yet
        }
    };
    f.runner.start(LessonOrder::PageOrder);
    f.clock.advanceTo(60s);
    // The changed settings stay in force, so page 2 speaks A twice as well.
    QCOMPARE(f.host.trace(), QString("N1 A1 A1 T B1 N2 A2 A2 T B2 E"));
    // A1 is logged twice, so the second is looked up with its time: speech until 1000, then the
    // new pause of 5 s, gives 6000 where the old pause of 2 s would give 3000.
    QVERIFY2(f.host.entries.contains("6000 A1"), qPrintable(f.host.entries.join(", ")));
}

void TestLessonRunner::restAfterRevealIsTimed()
{
    Fixture f;
    f.zeroPauses();
    f.host.lessonSettings.restAfterReveal = 5;
    f.host.lessonSettings.onePageOnly = 1;
    f.runner.start(LessonOrder::PageOrder);
    f.clock.advanceTo(60s);
    // A1 0..1000, reveal at 1000, rest 5 s, B1 6000..7000.
    QCOMPARE(f.host.timeOf("T"), qint64(1000));
    QCOMPARE(f.host.timeOf("B1"), qint64(6000));
    QCOMPARE(f.host.timeOf("E"), qint64(7000));
}

void TestLessonRunner::eachPageReturnsToTheEventLoop_data()
{
    QTest::addColumn<bool>("random");
    QTest::newRow("page order") << false;
    QTest::newRow("random order") << true;
}

// No voice open and no pauses: nothing waits, yet a stop must still get in between pages.
void TestLessonRunner::eachPageReturnsToTheEventLoop()
{
    QFETCH(bool, random);
    Fixture f;
    f.zeroPauses();
    f.host.pages = 50;
    f.host.speech = ScriptedLessonHost::Speech::NoRequest;
    f.runner.start(random ? LessonOrder::Random : LessonOrder::PageOrder);
    // One wake does a whole page and the move to the next, then returns. The move is therefore the
    // last token, and speech on the new page waits for another wake.
    QVERIFY(f.clock.deliverWake());
    QCOMPARE(f.host.trace(), random ? QString("Z2 A2 T B2 Z0") : QString("N1 A1 T B1 N2"));
    QVERIFY(f.clock.deliverWake());
    // The second wake adds three tokens for the page and one for the next move: 5 + 4 = 9 tokens,
    // with 8 spaces between them. A runner that kept going would have logged many more of the 50
    // pages.
    QCOMPARE(f.host.trace().count(' '), 8);
    f.runner.requestStop();
    QVERIFY(!f.clock.wakePending());
}

// A review lesson: its pages in their order, each followed by the wait for its grade, which a
// grade ends at once; a page never graded is left after the wait.
void TestLessonRunner::reviewLesson_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("gradeWaitMs");
    QTest::addColumn<QList<int>>("gradesAtMs"); // when the learner grades the page on screen
    QTest::addColumn<QString>("trace"); // times in ms

    // Page 2 speaks until 200 and waits 5000, so page 0 begins at 5200. That one speaks until 5400
    // and has its own wait, as the last page does too, and E comes at 10400.
    QTest::newRow("ungraded pages each wait the whole grade wait") << QList<int> { 2,
        0 } << 5000 << QList<int> {} << "0 G2|0 A2|100 T|100 B2|5200 G0|5200 A0|5300 T|5300 B0|10400 E";
    QTest::newRow("a grade in the wait goes on at once") << QList<int> { 2,
        0 } << 5000 << QList<int> { 1000 } << "0 G2|0 A2|100 T|100 B2|1000 G0|1000 A0|1100 T|1100 B0|6200 E";
    // The grade at 50 does not cut the speech short: page 1 is spoken to its end at 200 and then
    // left without a wait. It counts for that page alone, as page 2 waits its full 5000 from 400
    // to 5400.
    QTest::newRow("a grade while the page is spoken leaves no wait") << QList<int> { 1,
        2 } << 5000 << QList<int> { 50 } << "0 G1|0 A1|100 T|100 B1|200 G2|200 A2|300 T|300 B2|5400 E";
    QTest::newRow("no grade wait moves straight on")
        << QList<int> { 0, 1 } << 0 << QList<int> {} << "0 G0|0 A0|100 T|100 B0|200 G1|200 A1|300 T|300 B1|400 E";
    // Pages 7 and -1 lie outside a deck of 3 and cost neither a token nor a wait. Page 1 ends at
    // 200, waits 1000, and E follows at 1200.
    QTest::newRow("a page the deck does not have is passed over")
        << QList<int> { 7, 1, -1 } << 1000 << QList<int> {} << "0 G1|0 A1|100 T|100 B1|1200 E";
    QTest::newRow("no pages: the lesson ends at once") << QList<int> {} << 5000 << QList<int> {} << "0 E";
}

void TestLessonRunner::reviewLesson()
{
    QFETCH(QList<int>, pages);
    QFETCH(int, gradeWaitMs);
    QFETCH(QList<int>, gradesAtMs);
    QFETCH(QString, trace);

    Fixture f;
    f.zeroPauses();
    f.host.speechTime = 100ms;
    // Grades are put on the clock before the lesson starts, so they arrive in the middle of
    // advanceTo, between the runner's own wakes.
    for (const int at : gradesAtMs)
        f.clock.callAt(std::chrono::milliseconds(at), [&f] { f.runner.pageGraded(); });
    QVERIFY(f.runner.startReview({ pages.begin(), pages.end() }, std::chrono::milliseconds(gradeWaitMs)));
    QVERIFY(f.runner.reviewing());
    // A second review is refused although the first has not had a wake yet: the runner counts as
    // busy from the start call on.
    QVERIFY(!f.runner.startReview({ 0 }, 1s));
    f.clock.advanceTo(60s);
    QStringList kept;
    // Does the filtering of trace() by hand, because the times must stay in the entries to be
    // compared.
    for (const QString &entry : f.host.entries) {
        const QString token = entry.section(' ', 1);
        if (token != "Y" && token != "V" && token != "S")
            kept.append(entry);
    }
    QCOMPARE(kept.join('|'), trace);
    QVERIFY(!f.runner.running());
    QVERIFY(!f.runner.reviewing());
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it supplies the
// code for the Q_OBJECT class, which is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLessonRunner)
#include "test_lesson_runner.moc"
