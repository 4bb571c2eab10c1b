// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace cardeon::mouth {

// One mouth shape as the speech engine reports it: eight bytes, each 0 to 255.
struct MouthRecord
{
    std::uint8_t mouthHeight = 0;
    std::uint8_t mouthWidth = 192;
    std::uint8_t mouthUpturn = 128;
    std::uint8_t jawOpen = 0;
    std::uint8_t teethUpperVisible = 0;
    std::uint8_t teethLowerVisible = 0;
    std::uint8_t tonguePosn = 0;
    std::uint8_t lipTension = 0;

    friend bool operator==(const MouthRecord &, const MouthRecord &) = default;
};
static_assert(sizeof(MouthRecord) == 8);

// The record the mouth shows before the engine has sent any: closed, fairly wide, neutral corners.
inline constexpr MouthRecord StartingMouthRecord {};

} // namespace cardeon::mouth
