// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"
#include "mouth/MouthRect.h"

namespace cardeon::mouth {

// The numbers every mouth drawing is built from: the base geometry of the drawing rectangle and
// the voice's gender, then the shape that one mouth record gives it. Recomputed for each drawing;
// nothing carries over from one to the next.
struct MouthParameters
{
    // Base geometry (computeGeometry).
    int centerX = 0;
    int lipLineY = 0;
    int maxHalfWidth = 0;
    int restHalfWidth = 0;
    int maxOpening = 0;
    int upperLipThickness = 0;
    int lowerLipThickness = 0;
    int upperTeethHeight = 0;
    int lowerTeethHeight = 0;

    // Shape (applyRecord).
    int upperTeethReveal = 0;
    int lowerTeethReveal = 0;
    int halfWidth = 0;
    int opening = 0;
    int cornerOffset = 0;
    double lipTension = 0.0;
    double tongueLift = 0.0;
    double tongueDrop = 0.0;

    // Fills the base geometry from the rectangle; male voices get thinner lips.
    void computeGeometry(const MouthRect &rect, bool male);
    // Fills the shape from the record; needs the base geometry of the same drawing.
    void applyRecord(const MouthRecord &record);
};

} // namespace cardeon::mouth
