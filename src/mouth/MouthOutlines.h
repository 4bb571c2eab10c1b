// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthParameters.h"
#include "mouth/MouthPoint.h"
#include "mouth/PointList.h"

#include <array>

namespace cardeon::mouth {

// The six outlines of a mouth drawing, in the order they are painted.
enum class Outline
{
    Tongue,
    LowerTeeth,
    UpperTeeth,
    FaceMask,
    LowerLip,
    UpperLip,
};
inline constexpr int OutlineCount = 6;

// Points several outlines share: the left corner, the lips' edges on the axis and the bow's top.
struct LipAnchors
{
    MouthPoint corner;
    int cornerThird = 0; // the corner offset's third, for the control points next to a corner
    int cornerTwoThirds = 0; // and its two thirds
    int lowerInnerY = 0;
    int lowerOuterY = 0;
    int upperOuterY = 0;
    MouthPoint peak;

    static LipAnchors from(const MouthParameters &p);
};

// Builds the six closed, left-right symmetric outlines of one mouth drawing from its parameters:
// each a left half of curve pieces (and a few literal points) mirrored about the axis. Holds them
// in fixed buffers, so building allocates nothing.
class MouthOutlines
{
public:
    void build(const MouthParameters &p);
    const PointList &outline(Outline which) const { return m_lists[static_cast<std::size_t>(which)]; }

private:
    PointList &list(Outline which) { return m_lists[static_cast<std::size_t>(which)]; }
    void buildTongue(const MouthParameters &p);
    void buildLowerTeeth(const MouthParameters &p);
    void buildUpperTeeth(const MouthParameters &p);
    void buildFaceMask(const MouthParameters &p, const LipAnchors &a);
    void buildLowerLip(const MouthParameters &p, const LipAnchors &a);
    void buildUpperLip(const MouthParameters &p, const LipAnchors &a);

    std::array<PointList, OutlineCount> m_lists {};
};

} // namespace cardeon::mouth
