// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandDispatcher.h"

#include "shell/CommandId.h"

#include <array>
#include <utility>

namespace cardeon::shell {

namespace {

// Decides whether a command may run now and runs the action registered for it. A fixed table pairs
// identifiers with guards, and a map filled through setAction() holds the actions, so both must
// know an identifier before send() can do anything. Guards are tested through the functions given
// to setGuardState() at each call, so the answer follows the subsystems' present state. An unknown
// identifier, a failed guard and a missing action all give the same false, with no message.
struct TableRow
{
    std::uint16_t id;
    CommandGuard guard;
};

constexpr CommandGuard none {};
// The values are positional, in the order of CommandGuard's fields: no lesson, speech idle, voice
// dialog closed. Reordering those fields would change what these constants mean.
constexpr CommandGuard L { true, false, false };
constexpr CommandGuard LS { true, true, false };
constexpr CommandGuard LSV { true, true, true };

using namespace CommandId;

// The array's size follows from its rows. Shadow has no speech guard, because sending it again
// while the model is being said is how a run is stopped.
constexpr std::array commandTable {
    TableRow { TitleLabelClick, none },
    TableRow { SubTitleLabelClick, none },
    TableRow { MemoLabelClick, none },
    TableRow { PauseOrResume, L },
    TableRow { Stop, none },
    TableRow { ReadFirst, LS },
    TableRow { ReadSecond, LS },
    TableRow { NextPage, LS },
    TableRow { PreviousPage, LS },
    TableRow { RandomPage, LS },
    TableRow { ToggleHidden, LS },
    TableRow { FirstPage, LS },
    TableRow { LastPage, LS },
    TableRow { ToggleMute, none },
    TableRow { About, LS },
    TableRow { OpenDataFile, LS },
    TableRow { EditPages, LS },
    TableRow { OpenRecentDeck1, LS },
    TableRow { OpenRecentDeck1 + 1, LS },
    TableRow { OpenRecentDeck1 + 2, LS },
    TableRow { OpenRecentDeck1 + 3, LS },
    TableRow { OpenRecentDeck1 + 4, LS },
    TableRow { OpenRecentDeck1 + 5, LS },
    TableRow { OpenRecentDeck1 + 6, LS },
    TableRow { OpenRecentDeck8, LS },
    TableRow { UseSecondVoice, none },
    TableRow { LessonSettings, LS },
    TableRow { EndCompanion, none },
    TableRow { PauseAudio, none },
    TableRow { ResumeAudio, none },
    TableRow { Quit, none },
    TableRow { SecondVoiceSettings, LSV },
    TableRow { LessonInPageOrder, LS },
    TableRow { LessonInRandomOrder, LS },
    TableRow { ExportLesson, LS },
    TableRow { DisplaySettings, LS },
    TableRow { EditDataFile, LS },
    TableRow { NewDataFile, LS },
    TableRow { HelpTopics, LS },
    TableRow { LargerText, none },
    TableRow { SmallerText, none },
    TableRow { NormalText, none },
    TableRow { CompanionOnOff, none },
    TableRow { WordHighlightOnOff, none },
    // A grade is taken whenever it is given: during a lesson, while speech plays, behind a dialog.
    TableRow { GradeAgain, none },
    TableRow { GradeHard, none },
    TableRow { GradeGood, none },
    TableRow { GradeEasy, none },
    TableRow { NextDuePage, LS },
    TableRow { ReviewLesson, LS },
    TableRow { StudyStatistics, LS },
    TableRow { StudyExport, LS },
    TableRow { StudySettings, LS },
    TableRow { FuriganaOnOff, none },
    TableRow { SpeakFirst, none },
    TableRow { SpeakSecond, none },
    TableRow { ReadClipboard, LS },
    TableRow { Shadow, L },
    TableRow { PlayKeptTake, L },
    TableRow { FirstVoiceSettings, LSV },
    TableRow { StopSpeech, none },
    TableRow { ResetSettings, none },
    TableRow { SwapLanguages, LS },
};

// Searches row by row and returns null for an identifier not listed. The pointer stays valid, as
// the table is constant and static.
const TableRow *findRow(std::uint16_t id)
{
    for (const auto &row : commandTable) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

} // namespace

CommandDispatcher::CommandDispatcher() = default;

// Replaces all three functions at once; each must be callable, since guardsPass() calls them
// without a test.
void CommandDispatcher::setGuardState(GuardState state) { m_guards = std::move(state); }

void CommandDispatcher::setAction(std::uint16_t id, Action action)
{
    if (isKnown(id))
        m_actions[id] = std::move(action);
}

bool CommandDispatcher::send(std::uint16_t id)
{
    const TableRow *row = findRow(id);
    if (!row || !guardsPass(row->guard))
        return false;
    // An identifier may be in the table with no action yet, or with an empty one.
    auto it = m_actions.find(id);
    if (it == m_actions.end() || !it->second)
        return false;
    // Copy first: an action may replace its own registration while it runs.
    Action action = it->second;
    // The iterator is not used from here on, so the action may also register other commands or
    // send further ones.
    action();
    return true;
}

// An unknown identifier gets the same all-false guard as an unguarded command; isKnown() tells
// them apart.
CommandGuard CommandDispatcher::guardOf(std::uint16_t id)
{
    const TableRow *row = findRow(id);
    return row ? row->guard : CommandGuard {};
}

bool CommandDispatcher::isKnown(std::uint16_t id) { return findRow(id) != nullptr; }

// Looks at the table and guards only, so it can be true for a command without an action, where
// send() returns false.
bool CommandDispatcher::allows(std::uint16_t id) const
{
    const TableRow *row = findRow(id);
    return row && guardsPass(row->guard);
}

// Only the states a guard asks for are read, and the first failure ends the test. With speech
// playing and no lesson, LS passes the first test and fails the second, while L passes.
bool CommandDispatcher::guardsPass(const CommandGuard &guard) const
{
    if (guard.needsNoLesson && m_guards.lessonRunning())
        return false;
    if (guard.needsSpeechIdle && !m_guards.speechIdle())
        return false;
    if (guard.needsVoiceDialogClosed && !m_guards.voiceDialogClosed())
        return false;
    return true;
}

} // namespace cardeon::shell
