// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <string_view>
#include <vector>

namespace cardeon::shell {

// Where one control of the main window goes, by its design name, in client coordinates.
struct ControlPlacement
{
    std::string_view name;
    QRect rect;
};

// The main window's arrangement as a function of its outer size: the page fields share the
// height below the combo, the right column follows the right edge, the rest stays fixed.
// Placements come in the order the window applies them (each raised to the top as it is placed).
std::vector<ControlPlacement> mainLayout(QSize outer);
// Right edges of the status bar's three parts.
std::array<int, 3> statusPartEdges(QSize outer);
// The 80 x 50 mouth area.
QRect mouthArea(QSize outer);

} // namespace cardeon::shell
