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
// count, releases never; Shift is tested before Ctrl; F3 to F7 act with any modifiers; the
// digits are those of the main row (a keypad digit carries Qt::KeypadModifier and asks for none).
std::optional<std::uint16_t> commandForKey(int key, Qt::KeyboardModifiers modifiers, KeyAction action);

} // namespace cardeon::shell
