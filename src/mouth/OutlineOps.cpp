#include "mouth/OutlineOps.h"

#include <algorithm>

namespace cardeon::mouth {

namespace {

MouthPoint midpoint(MouthPoint a, MouthPoint b) { return { (a.x + b.x) / 2, (a.y + b.y) / 2 }; }

// The same split as subdivideCurve, into room known to be large enough.
void splitInto(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, int depth, MouthPoint *&out)
{
    if (depth <= 0) {
        out[0] = p0;
        out[1] = p1;
        out[2] = p2;
        out += 3;
        return;
    }
    const MouthPoint m = midpoint(p1, p2);
    splitInto(p0, midpoint(p0, p1), midpoint(p1, m), m, depth - 1, out);
    splitInto(m, midpoint(m, p2), midpoint(p2, p3), p3, depth - 1, out);
}

// Deeper splits would not fit any point list.
constexpr int MaxRoomyDepth = 5;

} // namespace

int subdivideCurve(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, int depth, PointList &out)
{
    if (depth <= MaxRoomyDepth) {
        const int count = 3 << std::max(depth, 0);
        if (MouthPoint *room = out.grow(count)) {
            splitInto(p0, p1, p2, p3, depth, room);
            return count;
        }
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
