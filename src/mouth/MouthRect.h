// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::mouth {

// A drawing rectangle in the mouth image's coordinates; right and bottom lie just outside it.
struct MouthRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const MouthRect &, const MouthRect &) = default;
};

// The mouth image is 80 x 50 pixels. Its drawing rectangle starts 5 pixels left of the image,
// which puts the mouth's axis at x = 37.
inline constexpr int MouthImageWidth = 80;
inline constexpr int MouthImageHeight = 50;
inline constexpr MouthRect MouthDrawingRect { -5, 0, 80, 50 };

} // namespace cardeon::mouth
