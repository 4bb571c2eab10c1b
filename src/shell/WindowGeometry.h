// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>

namespace cardeon::shell {

class SettingsStore;

// The main window's outer size at start and at close. All numbers are outer sizes (frame,
// caption and menu bar included) in pixels.
inline constexpr int MinWindowSize = 520;

// A stored side above this is no window any screen shows: it counts as absent.
inline constexpr int MaxStoredSide = 16384;

// A stored value of -1 or above MaxStoredSide counts as absent (the table's default then); each
// side is raised to the minimum.
QSize startSize(std::optional<std::int32_t> storedWidth, std::optional<std::int32_t> storedHeight);
// Reads "WinHeight", then "WinWidth".
QSize startSize(const SettingsStore &store);
// Centred on the screen, 15 pixels above the true centre; each half truncated toward zero.
QPoint startPosition(QSize screen, QSize window);
// The window's outer rectangle at start on a screen's available area: at most that area's size,
// centred as startPosition() places it, and moved inside the area where it would stick out.
QRect placeOnScreen(QSize window, QRect available);
// A maximised or nearly screen-filling window keeps the size stored before: only a window under
// 95 % of the screen in both directions is worth storing.
bool sizeWorthStoring(QSize window, QSize screen);
// Writes "WinHeight" and then "WinWidth" when the size is worth storing.
void storeSizeOnClose(SettingsStore &store, QSize window, QSize screen);

} // namespace cardeon::shell
