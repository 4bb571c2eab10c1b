// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/KeyMap.h"

#include "shell/CommandId.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cardeon::shell {

namespace {

using KeyCommand = std::pair<int, std::uint16_t>;

// Searched before the other tables, so Shift+F12 plays the kept take although F12 alone is listed
// below as Shadow.
constexpr std::array shiftKeys {
    KeyCommand { Qt::Key_Up, CommandId::ReadFirst },
    KeyCommand { Qt::Key_Down, CommandId::ReadSecond },
    KeyCommand { Qt::Key_Left, CommandId::Stop },
    KeyCommand { Qt::Key_Right, CommandId::PauseOrResume },
    KeyCommand { Qt::Key_F12, CommandId::PlayKeptTake },
};

constexpr std::array ctrlKeys {
    KeyCommand { Qt::Key_Up, CommandId::NextPage },
    KeyCommand { Qt::Key_Down, CommandId::PreviousPage },
    KeyCommand { Qt::Key_Left, CommandId::FirstPage },
    KeyCommand { Qt::Key_Right, CommandId::LastPage },
    KeyCommand { Qt::Key_1, CommandId::FirstVoiceSettings },
    KeyCommand { Qt::Key_2, CommandId::SecondVoiceSettings },
    KeyCommand { Qt::Key_O, CommandId::OpenDataFile },
    KeyCommand { Qt::Key_E, CommandId::EditPages },
    // Ctrl++ is Ctrl+Shift+= on many layouts; both make the texts larger.
    KeyCommand { Qt::Key_Plus, CommandId::LargerText },
    KeyCommand { Qt::Key_Equal, CommandId::LargerText },
    KeyCommand { Qt::Key_Minus, CommandId::SmallerText },
    KeyCommand { Qt::Key_0, CommandId::NormalText },
};

// The grades, Again to Easy, on the digits of the main row.
constexpr std::array altKeys {
    KeyCommand { Qt::Key_1, CommandId::GradeAgain },
    KeyCommand { Qt::Key_2, CommandId::GradeHard },
    KeyCommand { Qt::Key_3, CommandId::GradeGood },
    KeyCommand { Qt::Key_4, CommandId::GradeEasy },
};

// The last table searched, whatever modifiers are held, so Ctrl+F12 also gives Shadow.
constexpr std::array functionKeys {
    KeyCommand { Qt::Key_F3, CommandId::RandomPage },
    KeyCommand { Qt::Key_F4, CommandId::ToggleHidden },
    KeyCommand { Qt::Key_F5, CommandId::ReadClipboard },
    KeyCommand { Qt::Key_F6, CommandId::LessonInPageOrder },
    KeyCommand { Qt::Key_F7, CommandId::LessonInRandomOrder },
    KeyCommand { Qt::Key_F8, CommandId::ReviewLesson },
    KeyCommand { Qt::Key_F9, CommandId::NextDuePage },
    KeyCommand { Qt::Key_F12, CommandId::Shadow },
};

// The first entry with the key wins; the array's length is deduced, so tables of different sizes
// share this search.
template <std::size_t N> std::optional<std::uint16_t> lookUp(const std::array<KeyCommand, N> &keys, int key)
{
    for (const auto &[candidate, command] : keys) {
        if (candidate == key)
            return command;
    }
    return std::nullopt;
}

// Covers 1 to 4 only, so Ctrl with the keypad's 0 still gives the normal text size.
bool isDigit(int key) { return key >= Qt::Key_1 && key <= Qt::Key_4; }

// The key codes of the main row's 1 to 4 keys on the desktop's keyboard layer (X11 and Wayland
// both report the XKB code, the kernel's key number plus 8).
constexpr std::uint32_t MainRowOneCode = 10;
constexpr std::uint32_t MainRowFourCode = 13;

} // namespace

// Goes by the command, not the key: true for the commands listed in altKeys, however they were
// given.
bool shortcutConsumesKey(std::uint16_t command)
{
    return std::any_of(
        altKeys.begin(), altKeys.end(), [command](const KeyCommand &key) { return key.second == command; });
}

// Turns a key of the main row into its digit by position, so layouts that need Shift for digits
// work too. On a French layout the first key reports an ampersand with code 10, and 10 - 10 = 0
// gives Key_1; code 13 gives Key_4.
int shortcutKey(int key, std::uint32_t nativeScanCode, Qt::KeyboardModifiers modifiers)
{
    // Keypad keys keep their own code, so that commandForKey() can still tell them from the main
    // row.
    if (modifiers.testFlag(Qt::KeypadModifier))
        return key;
    if (nativeScanCode >= MainRowOneCode && nativeScanCode <= MainRowFourCode)
        return Qt::Key_1 + int(nativeScanCode - MainRowOneCode);
    return key;
}

// Tries the tables in the order Shift, Ctrl, Alt, plain, and a miss falls through to the next.
// Ctrl+Shift+Up therefore reads the first language, while Ctrl+Shift+Plus is not in the Shift
// table and reaches larger text.
std::optional<std::uint16_t> commandForKey(int key, Qt::KeyboardModifiers modifiers, KeyAction action)
{
    if (action == KeyAction::Release)
        return std::nullopt;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        if (auto command = lookUp(shiftKeys, key))
            return command;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl with 1 or 2 on the keypad does not open the voice settings; it falls through and
        // finds no command.
        const bool keypadDigit = isDigit(key) && modifiers.testFlag(Qt::KeypadModifier);
        if (!keypadDigit) {
            if (auto command = lookUp(ctrlKeys, key))
                return command;
        }
    }
    // Digits typed on the keypad with Alt held do not grade the page.
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::KeypadModifier)) {
        if (auto command = lookUp(altKeys, key))
            return command;
    }
    return lookUp(functionKeys, key);
}

} // namespace cardeon::shell
