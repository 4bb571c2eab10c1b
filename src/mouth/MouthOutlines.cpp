// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/MouthOutlines.h"

#include "mouth/OutlineOps.h"

#include <algorithm>

namespace cardeon::mouth {

namespace {

// The x at fraction w of the way from the left mouth corner to the axis.
int lipX(const MouthParameters &p, double w) { return mixTrunc(p.centerX - p.halfWidth, p.centerX, w); }

// The x at fraction w of the way from the full half-width to the axis (teeth and tongue).
int fullX(const MouthParameters &p, double w) { return mixTrunc(p.centerX - p.maxHalfWidth, p.centerX, w); }

} // namespace

// Computes the lip positions that the mask and both lips share; y grows downward. Tension pulls
// the lower lip's edges back toward their closed position, the inner one by up to 0.9 of the way
// and the outer one by up to 0.8. With a lip line of 20, an opening of 10, no reveal and a
// thickness of 8, the edges lie at 30 and 38 without tension and at about 21 and 30 with full
// tension.
LipAnchors LipAnchors::from(const MouthParameters &p)
{
    const int ly = p.lipLineY;
    const double t = p.lipTension;
    LipAnchors a;
    a.corner = { p.centerX - p.halfWidth, ly + p.cornerOffset };
    a.cornerThird = p.cornerOffset / 3;
    // Multiplied before dividing to lose less to truncation: an offset of 5 gives 3, where twice
    // the third would give 2.
    a.cornerTwoThirds = (2 * p.cornerOffset) / 3;
    a.lowerInnerY = mixTrunc(ly + p.opening + p.lowerTeethReveal, ly, 0.9 * t);
    a.lowerOuterY
        = mixTrunc(ly + p.lowerLipThickness + p.opening + p.lowerTeethReveal, ly + p.lowerLipThickness, 0.8 * t);
    a.upperOuterY = ly - p.upperLipThickness - p.upperTeethReveal;
    a.peak = { lipX(p, 0.8), a.upperOuterY - p.upperLipThickness / 8 };
    return a;
}

// Each builder appends only the left half, starting on the axis, and the mirroring at the end
// completes it. The anchors are computed once so that mask and lips meet at the same corner and
// peak.
void MouthOutlines::build(const MouthParameters &p)
{
    // The builders append, so without this a second build would add to the previous drawing.
    for (PointList &l : m_lists)
        l.clear();
    const LipAnchors a = LipAnchors::from(p);
    buildTongue(p);
    buildLowerTeeth(p);
    buildUpperTeeth(p);
    buildFaceMask(p, a);
    buildLowerLip(p, a);
    buildUpperLip(p, a);
    for (PointList &l : m_lists)
        mirrorAboutCenter(p.centerX, l);
}

// Two pieces that meet at a fixed side point: lift changes only the upper one, drop only the lower
// one. With a lip line of 20 and an upper teeth height of 8, y1 is 24, y2 is 44 and yTop is 4, so
// the top centre moves from 24 to 4 as the lift goes from 0 to 1, while the side stays at 34.
void MouthOutlines::buildTongue(const MouthParameters &p)
{
    const int cx = p.centerX;
    const int uh = p.upperTeethHeight;
    const int xt = cx - (3 * p.maxHalfWidth) / 5;
    const int y1 = p.lipLineY + uh / 2;
    const int y2 = y1 + (5 * uh) / 2;
    const int yTop = p.lipLineY - 2 * uh;
    // A weight above 1 overshoots: with y1 at 24 and y2 at 44 this lands near 22, above y1, which
    // rounds the top.
    const int y3 = mixTrunc(y2, y1, 1.1);
    // The bottom drops toward the lower teeth's lower edge but never rises above y2.
    const int yBottom = std::max(y2, mixTrunc(y2, p.lipLineY + p.opening + p.lowerTeethHeight, p.tongueDrop));
    const MouthPoint side { xt, (y1 + y2) / 2 };

    PointList &out = list(Outline::Tongue);
    subdivideCurve({ cx, mixTrunc(y1, yTop, p.tongueLift) },
        { mixTrunc(xt, cx, 0.8), mixTrunc(y3, yTop, p.tongueLift) }, { xt, mixTrunc(y2, y1, 0.8) }, side, 3, out);
    subdivideCurve(
        side, { xt, static_cast<int>(0.7 * y2 + 0.3 * y1) }, { (cx + xt) / 2, yBottom }, { cx, yBottom }, 3, out);
}

// The opening lowers the middle while the outer ends stay at the lip line, so the row sags as the
// mouth opens. The bottom edge repeats the top one lowerTeethHeight further down, run in the
// opposite direction to close the shape.
void MouthOutlines::buildLowerTeeth(const MouthParameters &p)
{
    const int cx = p.centerX;
    const int edge = cx - p.maxHalfWidth;
    const int ly = p.lipLineY;
    const int o = p.opening;
    const int lh = p.lowerTeethHeight;

    PointList &out = list(Outline::LowerTeeth);
    subdivideCurve(
        { cx, ly + o }, { fullX(p, 0.6), ly + o }, { fullX(p, 0.2), mixTrunc(ly, ly + o, 0.33) }, { edge, ly }, 3, out);
    // Control points lying on the end points make this side straight.
    subdivideCurve({ edge, ly }, { edge, ly }, { edge, ly + lh }, { edge, ly + lh }, 2, out);
    subdivideCurve({ edge, ly + lh }, { fullX(p, 0.2), mixTrunc(ly + lh, ly + lh + o, 0.33) },
        { fullX(p, 0.6), ly + lh + o }, { cx, ly + lh + o }, 3, out);
}

// Uses neither the opening nor the tension, so this row stays put while the lips and the lower
// teeth move. It runs outward along the biting edge, up the side and back along the top to the
// axis.
void MouthOutlines::buildUpperTeeth(const MouthParameters &p)
{
    const int cx = p.centerX;
    const int h = p.maxHalfWidth;
    const int edge = cx - h;
    const int ly = p.lipLineY;
    const int uh = p.upperTeethHeight;

    // The second piece starts at 0.75 although the first ends at 0.8: the edge steps there.
    PointList &out = list(Outline::UpperTeeth);
    subdivideCurve(
        { cx, ly + uh / 6 }, { fullX(p, 0.85), ly + uh / 6 }, { fullX(p, 0.8), ly }, { fullX(p, 0.8), ly }, 1, out);
    // The halving comes after the subtraction, so truncation applies to the whole x: a centre of
    // 40 and a half-width of 25 give 55 / 2 = 27.
    subdivideCurve({ fullX(p, 0.75), ly }, { (2 * cx - h) / 2, ly - uh / 10 }, { fullX(p, 0.25), ly - uh / 6 },
        { edge, ly - uh / 3 }, 1, out);
    subdivideCurve({ edge, ly - uh / 3 }, { edge, ly - uh / 3 }, { edge, ly - uh }, { edge, ly - uh }, 1, out);
    subdivideCurve({ edge, ly - uh }, { edge, ly - uh }, { cx, ly - uh }, { cx, ly - uh }, 1, out);
}

// Follows the lips' outer edge from the bottom centre over the corner to the top centre. As u is 1
// - t, a sum such as t * 0.8 + u * 0.6 slides between two weights: 0.6 when relaxed, 0.8 at full
// tension and 0.7 halfway.
void MouthOutlines::buildFaceMask(const MouthParameters &p, const LipAnchors &a)
{
    const int cx = p.centerX;
    const int ly = p.lipLineY;
    const double t = p.lipTension;
    const double u = 1.0 - t;
    const int c1 = a.cornerThird;
    const int c2 = a.cornerTwoThirds;
    const int yOut = a.lowerOuterY;
    const int yTop = a.upperOuterY;

    // The lips' outer edge, then a box far beyond the image, so the filled region is everything
    // outside the lips.
    PointList &out = list(Outline::FaceMask);
    subdivideCurve({ cx, yOut }, { lipX(p, t * 0.8 + u * 0.6), yOut + c1 },
        { lipX(p, u * 0.2 + t * 0.4), mixTrunc(ly, yOut, u * 0.33 + t * 0.2) + c2 }, a.corner, 3, out);
    subdivideCurve(a.corner, { lipX(p, u * 0.2 + t * 0.3), static_cast<int>(0.3 * yTop + 0.7 * ly) + c2 },
        { lipX(p, u * 0.5 + t * 0.6), mixTrunc(ly, yTop, 0.6) + c1 }, a.peak, 3, out);
    subdivideCurve(a.peak, { lipX(p, 0.9), yTop }, { lipX(p, 0.95), yTop }, { cx, yTop }, 2, out);
    out.append({ cx, yTop });
    // Mirroring repeats this step up the axis in the other direction, so the join between lips and
    // box encloses no area.
    out.append({ cx, -10 });
    out.append({ -10, -10 });
    out.append({ -10, 1000 });
}

// Runs along the inner edge to the corner and back along the outer edge, enclosing the band
// between them.
void MouthOutlines::buildLowerLip(const MouthParameters &p, const LipAnchors &a)
{
    const int cx = p.centerX;
    const int ly = p.lipLineY;
    const double t = p.lipTension;
    const double u = 1.0 - t;
    const int c1 = a.cornerThird;
    const int c2 = a.cornerTwoThirds;
    const int yIn = a.lowerInnerY;
    const int yOut = a.lowerOuterY;

    PointList &out = list(Outline::LowerLip);
    subdivideCurve({ cx, yIn }, { lipX(p, t * 0.8 + u * 0.6), yIn + c1 },
        { lipX(p, u * 0.2 + t * 0.5), mixTrunc(ly, yIn, t * 0.1 + u * 0.33) + c2 }, a.corner, 3, out);
    // Has the same control points as the mask's lower edge, in reverse order. Change both
    // together, or the lip and the face no longer share this edge.
    subdivideCurve(a.corner, { lipX(p, u * 0.2 + t * 0.4), mixTrunc(ly, yOut, t * 0.2 + u * 0.33) + c2 },
        { lipX(p, u * 0.6 + t * 0.8), yOut + c1 }, { cx, yOut }, 3, out);
}

void MouthOutlines::buildUpperLip(const MouthParameters &p, const LipAnchors &a)
{
    const int cx = p.centerX;
    const int ly = p.lipLineY;
    const int ul = p.upperLipThickness;
    const int ur = p.upperTeethReveal;
    const double t = p.lipTension;
    const double u = 1.0 - t;
    const int c1 = a.cornerThird;
    const int c2 = a.cornerTwoThirds;
    const int yTop = a.upperOuterY;

    // The bow rises a little above the mask's edge here; the lip is painted over the mask.
    PointList &out = list(Outline::UpperLip);
    subdivideCurve({ cx, yTop }, { lipX(p, 0.95), yTop }, { lipX(p, 0.9), yTop - ul / 10 }, a.peak, 2, out);
    // The mask's upper side piece in reverse, so the same pairing holds here.
    subdivideCurve(a.peak, { lipX(p, u * 0.5 + t * 0.6), mixTrunc(ly, yTop, 0.6) + c1 },
        { lipX(p, u * 0.2 + t * 0.3), static_cast<int>(0.3 * yTop + 0.7 * ly) + c2 }, a.corner, 3, out);
    // The inner edge rises with the teeth reveal, less so under tension: with a lip line of 20, a
    // reveal of 10 and a thickness of 6, its centre lies at 11 when relaxed and at about 17 at
    // full tension.
    subdivideCurve(a.corner, { lipX(p, u * 0.33 + t * 0.5), mixTrunc(ly, ly - ur, u * 0.5) + c2 + ul / 8 },
        { lipX(p, t * 0.8 + u * 0.66), mixTrunc(ly, ly - ur, u * 0.75) + c1 },
        { cx, mixTrunc(ly, ly - ur, u + t * 0.4) + ul / 6 }, 3, out);
}

} // namespace cardeon::mouth
