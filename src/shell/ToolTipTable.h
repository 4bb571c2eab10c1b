// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <span>
#include <string_view>

namespace cardeon::shell {

// One tooltip: the control it names (design name) and its text, "\n" breaking the lines.
struct ToolTipDefinition
{
    std::string_view control;
    std::string_view text; // UTF-8
};

// The fifteen tips of the main window's picture buttons, in the order they are attached.
std::span<const ToolTipDefinition> toolTipTable();
// The tip's text in the interface's language.
QString toolTipText(const ToolTipDefinition &tip);
// The widest a tip's text gets, in pixels; a longer line wraps.
inline constexpr int ToolTipMaxWidth = 100;

} // namespace cardeon::shell
