// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace cardeon::shell {

// The guard letters of a command: L (no lesson running), S (no speech playing),
// V (no voice dialog open). Checked in that order; a failing guard drops the command silently.
struct CommandGuard
{
    bool needsNoLesson = false;
    bool needsSpeechIdle = false;
    bool needsVoiceDialogClosed = false;
};

// Where the dispatch reads the three guard flags. Each flag is owned by its subsystem; the main
// window hands in functions that read them.
struct GuardState
{
    std::function<bool()> lessonRunning = [] { return false; };
    std::function<bool()> speechIdle = [] { return true; };
    std::function<bool()> voiceDialogClosed = [] { return true; };
};

// The command table: every identifier with its guard, and the action each subsystem registered
// for it. send() is the synchronous "send a command to the main window": the action has finished
// when it returns. Runs on the GUI thread only.
class CommandDispatcher
{
public:
    using Action = std::function<void()>;

    CommandDispatcher();

    void setGuardState(GuardState state);
    // Registers (or replaces) the action of a command of the table. Identifiers outside the
    // table are ignored, so the table stays the one list of commands.
    void setAction(std::uint16_t id, Action action);

    // Returns true when the command passed its guards and an action ran.
    bool send(std::uint16_t id);

    // Whether the command would pass its guards now: for requests that carry more than an
    // identifier (a dropped file), refused exactly when the command would be.
    bool allows(std::uint16_t id) const;

    static CommandGuard guardOf(std::uint16_t id);
    static bool isKnown(std::uint16_t id);

private:
    bool guardsPass(const CommandGuard &guard) const;

    GuardState m_guards;
    std::unordered_map<std::uint16_t, Action> m_actions;
};

} // namespace cardeon::shell
