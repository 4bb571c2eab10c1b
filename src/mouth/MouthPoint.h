// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::mouth {

// One outline vertex in the mouth image's pixel coordinates (y grows downward).
struct MouthPoint
{
    int x = 0;
    int y = 0;

    friend bool operator==(const MouthPoint &, const MouthPoint &) = default;
};

} // namespace cardeon::mouth
