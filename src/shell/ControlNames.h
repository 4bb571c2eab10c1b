// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <span>
#include <string_view>

namespace cardeon::shell {

// What a screen reader calls a control of the main window that shows a picture or nothing: the
// tip's words for the picture buttons, the field's label for the fields.
struct ControlName
{
    std::string_view control; // design name, the control's objectName
    std::string_view name; // UTF-8 source text
};

std::span<const ControlName> controlNameTable();
// The control's accessible name in the interface's language; empty for a control not in the table.
QString accessibleNameOf(std::string_view control);

} // namespace cardeon::shell
