// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/WindowGeometry.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <algorithm>

namespace cardeon::shell {

namespace {

// Turns stored side lengths into a start size, places that size on a screen, and at close writes
// the size back for the next start. Reading and writing go through the same two settings, and the
// checks on reading do not rely on what was written. The placing functions are pure arithmetic on
// sizes and touch no store.
int sideFrom(std::optional<std::int32_t> stored, int fallback)
{
    // Zero and other negative values are not absent: -5 passes here and is then raised to 520,
    // while 20000 gives the default.
    const bool absent = !stored || *stored == -1 || *stored > MaxStoredSide;
    return std::max(absent ? fallback : *stored, MinWindowSize);
}

std::optional<std::int32_t> readSide(const SettingsStore &store, const SettingDefinition &setting)
{
    std::int32_t value = 0;
    if (!store.readDword(setting, value))
        return std::nullopt;
    return value;
}

} // namespace

QSize startSize(std::optional<std::int32_t> storedWidth, std::optional<std::int32_t> storedHeight)
{
    return { sideFrom(storedWidth, setting::windowWidth.dwordDefault),
        sideFrom(storedHeight, setting::windowHeight.dwordDefault) };
}

QSize startSize(const SettingsStore &store)
{
    // Named locals fix the order of the reads, which C++ leaves open for the arguments of one
    // call.
    const auto height = readSide(store, setting::windowHeight);
    const auto width = readSide(store, setting::windowWidth);
    return startSize(width, height);
}

QPoint startPosition(QSize screen, QSize window)
{
    // For a 1920 x 1080 screen and an 800 x 600 window this gives (560, 225).
    return { screen.width() / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2 - 15 };
}

QRect placeOnScreen(QSize window, QRect available)
{
    // Shrinking comes first: std::clamp below needs an upper bound that is not under the lower
    // one.
    const QSize size = window.boundedTo(available.size());
    // startPosition() counts from (0, 0), so the area's own corner is added. A window as tall as
    // the area lands 15 pixels above it and is clamped back.
    const QPoint centred = available.topLeft() + startPosition(available.size(), size);
    const int left = std::clamp(centred.x(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(centred.y(), available.top(), available.top() + available.height() - size.height());
    return { QPoint(left, top), size };
}

bool sizeWorthStoring(QSize window, QSize screen)
{
    // On a 1920 x 1080 screen the limits are 1824 and 1026, and a side equal to its limit already
    // fails.
    return window.height() < (screen.height() * 95) / 100 && window.width() < (screen.width() * 95) / 100;
}

void storeSizeOnClose(SettingsStore &store, QSize window, QSize screen)
{
    if (!sizeWorthStoring(window, screen))
        return;
    store.writeDword(setting::windowHeight, window.height());
    store.writeDword(setting::windowWidth, window.width());
}

} // namespace cardeon::shell
