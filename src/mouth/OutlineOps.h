// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthPoint.h"
#include "mouth/PointList.h"

namespace cardeon::mouth {

// The blend (1 - w) * a + w * b in double precision; weights may lie outside 0..1.
inline double mix(int a, int b, double w) { return (1.0 - w) * static_cast<double>(a) + w * static_cast<double>(b); }

// A blend turned into a pixel coordinate: truncated toward zero.
inline int mixTrunc(int a, int b, double w) { return static_cast<int>(mix(a, b, w)); }

// Splits the four control points recursively at the midpoint of p1 and p2 (not a point of the
// cubic curve) and appends 3 * 2^depth points: each leaf's first three control points, never the
// last one, which begins the next piece. Midpoints truncate toward zero. Returns the count
// appended.
int subdivideCurve(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, int depth, PointList &out);

// Completes a left half outline of n points into a closed symmetric one of 2n points: appends the
// mirror images about x = center in reverse order.
void mirrorAboutCenter(int center, PointList &points);

} // namespace cardeon::mouth
