// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace cardeon::shell {

// The 36-byte record stored as "Settings": the window's restored rectangle at the last close,
// the tagged-text flag and the identifier of the voice opened last. Read before the window
// exists and written after the event loop; the window and the speech binding fill it in.
struct SettingsBlock
{
    std::int32_t normalLeft = 150;
    std::int32_t normalTop = 150;
    std::int32_t normalRight = 450;
    std::int32_t normalBottom = 300;
    std::int32_t taggedText = 0;
    std::array<std::uint8_t, 16> currentVoiceId {};
};

} // namespace cardeon::shell
