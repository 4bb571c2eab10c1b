// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"

#include <QTest>

using namespace cardeon::shell;

// The guards of every command against every state of the three flags.
class TestCommandDispatcher : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two by the _data suffix and runs guards() once for each row, so a failure
    // is reported under the row's name.
    void guards_data();
    void guards();
    void unknownCommandIsIgnored();
};

void TestCommandDispatcher::guards_data()
{
    // Two of the flags are stated as the favourable condition: speechIdle and dialogClosed are
    // true when nothing stands in the way, whereas lesson is true while a lesson runs.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<bool>("speechIdle");
    QTest::addColumn<bool>("dialogClosed");
    QTest::addColumn<bool>("runs");

    // The flags keep the order of the columns and of setGuardState(), so the four booleans in a
    // row read as lesson, idle, closed and runs.
    struct Row
    {
        const char *name;
        std::uint16_t id;
        bool lesson, idle, closed, runs;
    };
    // Rows for one command differ in few flags, which shows the flag that decides. NextPage runs
    // with (false, true, true), is refused once lesson turns true or idle turns false, and still
    // runs when only closed turns false.
    const Row rows[] = {
        { "next page when idle", CommandId::NextPage, false, true, true, true },
        { "next page during lesson", CommandId::NextPage, true, true, true, false },
        { "next page while speaking", CommandId::NextPage, false, false, true, false },
        { "next page with voice dialog open", CommandId::NextPage, false, true, false, true },
        { "pause during lesson", CommandId::PauseOrResume, true, true, true, false },
        { "pause while speaking", CommandId::PauseOrResume, false, false, true, true },
        { "stop during lesson and speech", CommandId::Stop, true, false, true, true },
        { "mute always", CommandId::ToggleMute, true, false, false, true },
        { "quit always", CommandId::Quit, true, false, false, true },
        { "reset always", CommandId::ResetSettings, true, false, false, true },
        { "end companion always", CommandId::EndCompanion, true, false, false, true },
        { "voice dialog when closed", CommandId::FirstVoiceSettings, false, true, true, true },
        { "voice dialog when one is open", CommandId::FirstVoiceSettings, false, true, false, false },
        { "second voice dialog when one is open", CommandId::SecondVoiceSettings, false, true, false, false },
        { "lesson start while speaking", CommandId::LessonInPageOrder, false, false, true, false },
        { "lesson start during a lesson", CommandId::LessonInRandomOrder, true, true, true, false },
        { "lesson start with a voice dialog open", CommandId::LessonInPageOrder, false, true, false, true },
        { "lesson export during a lesson", CommandId::ExportLesson, true, true, true, false },
        { "lesson export while speaking", CommandId::ExportLesson, false, false, true, false },
        { "speak step from the program while speaking", CommandId::SpeakFirst, true, false, true, true },
        { "label click always", CommandId::TitleLabelClick, true, false, false, true },
        { "about while speaking", CommandId::About, false, false, true, false },
    };
    // The id is widened to int because a value streamed into a row must have exactly the type its
    // column was declared with.
    for (const Row &row : rows)
        QTest::newRow(row.name) << int(row.id) << row.lesson << row.idle << row.closed << row.runs;
}

void TestCommandDispatcher::guards()
{
    QFETCH(int, id);
    QFETCH(bool, lesson);
    QFETCH(bool, speechIdle);
    QFETCH(bool, dialogClosed);
    QFETCH(bool, runs);

    CommandDispatcher dispatcher;
    // The lambdas read the fetched locals by reference when they are called. The order of the
    // three is part of the contract: all return bool, so a swap would compile and test the wrong
    // guard.
    dispatcher.setGuardState({ [&] { return lesson; }, [&] { return speechIdle; }, [&] { return dialogClosed; } });
    int calls = 0;
    // Only the command under test gets an action, so the counter can change through this id alone.
    dispatcher.setAction(static_cast<std::uint16_t>(id), [&] { ++calls; });
    QCOMPARE(dispatcher.send(static_cast<std::uint16_t>(id)), runs);
    // The return value and the count are checked separately: a refused command must leave its
    // action untouched, and an accepted one must run it exactly once.
    QCOMPARE(calls, runs ? 1 : 0);
}

void TestCommandDispatcher::unknownCommandIsIgnored()
{
    CommandDispatcher dispatcher;
    int calls = 0;
    // Registering an action does not make an id sendable: send() still has to refuse it and leave
    // the counter at 0. No guard state is set here, so the refusal must not depend on one.
    dispatcher.setAction(12345, [&] { ++calls; });
    QCOMPARE(dispatcher.send(12345), false);
    QCOMPARE(calls, 0);
}

// This main creates a core application without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandDispatcher)
#include "test_command_dispatcher.moc"
