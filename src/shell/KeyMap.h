// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

namespace cardeon::shell {

enum class KeyAction
{
    Press,
    AutoRepeat,
    Release,
};

// The keyboard shortcuts: which command a key event asks for, if any. Presses and auto-repeats
// count, releases never; Shift is tested before Ctrl, Ctrl before Alt; F3 to F9 act with any
// modifiers; the digits are those of the main row (a keypad digit carries Qt::KeypadModifier and
// asks for none).
std::optional<std::uint16_t> commandForKey(int key, Qt::KeyboardModifiers modifiers, KeyAction action);

// Whether a shortcut's key stops at the shortcut instead of going on to the focused control: the
// grade keys do, since Alt and a digit would otherwise type the digit into the field being edited.
bool shortcutConsumesKey(std::uint16_t command);

// The key a shortcut sees: the 1 to 4 keys of the main row count by their place on the keyboard,
// as the system's key code names it, whatever they type; so Ctrl+Shift+1 (which types "!") and
// layouts whose digit row types other characters still reach the digits. A key code of 0 (an
// event made by a program) leaves the key as Qt gives it.
int shortcutKey(int key, std::uint32_t nativeScanCode, Qt::KeyboardModifiers modifiers);

} // namespace cardeon::shell
