// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace cardeon::mouth {

// The mouth's own colours as 0xAARRGGBB; the face around the lips takes the window's background,
// and tongue, teeth and lips have a black outline.
struct MouthColors
{
    static constexpr std::uint32_t Interior = 0xff652527; // 101, 37, 39
    static constexpr std::uint32_t Tongue = 0xffb44f3d; // 180, 79, 61
    static constexpr std::uint32_t Teeth = 0xfff4f5d8; // 244, 245, 216
    static constexpr std::uint32_t MaleLip = 0xffc7645a; // 199, 100, 90
    static constexpr std::uint32_t FemaleLip = 0xffce1c1c; // 206, 28, 28
    static constexpr std::uint32_t Outline = 0xff000000;
};

} // namespace cardeon::mouth
