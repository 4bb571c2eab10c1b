// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/OutlineOps.h"

namespace cardeon::mouth {

namespace {

// Outline points are produced here in integer arithmetic, by halving curves and by reflecting a
// half outline. Both operations first try to reserve all their room at once and write straight
// into it; if that fails they append point by point, and the list drops what exceeds its capacity.
// Either way the points come in the same order.
MouthPoint midpoint(MouthPoint a, MouthPoint b) { return { (a.x + b.x) / 2, (a.y + b.y) / 2 }; }

// The same split as subdivideCurve, into room known to be large enough; the depth is fixed at
// compile time so the whole split unrolls.
template <int Depth> void splitInto(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, MouthPoint *&out)
{
    if constexpr (Depth <= 0) {
        out[0] = p0;
        out[1] = p1;
        out[2] = p2;
        // The pointer is shared by reference, so the second half of a split continues where the
        // first stopped.
        out += 3;
    } else {
        // With x values 0, 10, 20, 40 and depth 1, m is 15 and the output is 0, 5, 12, 15, 17, 30;
        // the final 40 is left out.
        const MouthPoint m = midpoint(p1, p2);
        splitInto<Depth - 1>(p0, midpoint(p0, p1), midpoint(p1, m), m, out);
        splitInto<Depth - 1>(m, midpoint(m, p2), midpoint(p2, p3), p3, out);
    }
}

// Splits of the depths outlines use (0 to 3) go the unrolled way.
void splitUnrolled(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, int depth, MouthPoint *out)
{
    switch (depth) {
    case 0:
        splitInto<0>(p0, p1, p2, p3, out);
        return;
    case 1:
        splitInto<1>(p0, p1, p2, p3, out);
        return;
    case 2:
        splitInto<2>(p0, p1, p2, p3, out);
        return;
    case 3:
        splitInto<3>(p0, p1, p2, p3, out);
        return;
    default:
        return;
    }
}

} // namespace

int subdivideCurve(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, int depth, PointList &out)
{
    // The depth is checked before it is used as a shift count, and the capacity test guarantees
    // that grow returns room.
    if (depth >= 0 && depth <= 3 && out.size() + (3 << depth) <= PointList::Capacity) {
        splitUnrolled(p0, p1, p2, p3, depth, out.grow(3 << depth));
        return 3 << depth;
    }
    if (depth <= 0) {
        const int before = out.size();
        out.append(p0);
        out.append(p1);
        out.append(p2);
        return out.size() - before;
    }
    const MouthPoint m = midpoint(p1, p2);
    const int first = subdivideCurve(p0, midpoint(p0, p1), midpoint(p1, m), m, depth - 1, out);
    return first + subdivideCurve(m, midpoint(m, p2), midpoint(p2, p3), p3, depth - 1, out);
}

void mirrorAboutCenter(int center, PointList &points)
{
    const int n = points.size();
    // Growing never moves the points, so reading the first half while writing the second is fine.
    // About center 37, x = 20 becomes 54.
    if (MouthPoint *room = points.grow(n)) {
        const MouthPoint *half = points.data();
        for (int i = n - 1; i >= 0; --i, ++room)
            *room = { 2 * center - half[i].x, half[i].y };
        return;
    }
    for (int i = n - 1; i >= 0; --i) {
        const MouthPoint p = points[i];
        points.append({ 2 * center - p.x, p.y });
    }
}

} // namespace cardeon::mouth
