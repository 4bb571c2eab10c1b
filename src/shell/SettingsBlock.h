// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace cardeon::shell {

// The 36-byte record stored as "Settings": the window's restored rectangle at the last close,
// the tagged-text flag and the identifier of the voice opened last. Read before the window
// exists and written after the event loop; the window and the speech binding fill it in. Its
// defaults are the settings table's (loadSettingsBlock, defaultSettingsBlock).
struct SettingsBlock
{
    std::int32_t normalLeft = 0;
    std::int32_t normalTop = 0;
    std::int32_t normalRight = 0;
    std::int32_t normalBottom = 0;
    std::int32_t taggedText = 0;
    std::array<std::uint8_t, 16> currentVoiceId {};
};

} // namespace cardeon::shell
