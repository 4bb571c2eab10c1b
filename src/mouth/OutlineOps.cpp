#include "mouth/OutlineOps.h"

namespace cardeon::mouth {

namespace {

MouthPoint midpoint(MouthPoint a, MouthPoint b) { return { (a.x + b.x) / 2, (a.y + b.y) / 2 }; }

} // namespace

int subdivideCurve(MouthPoint p0, MouthPoint p1, MouthPoint p2, MouthPoint p3, int depth, PointList &out)
{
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
    for (int i = n - 1; i >= 0; --i) {
        const MouthPoint p = points[i];
        points.append({ 2 * center - p.x, p.y });
    }
}

} // namespace cardeon::mouth
