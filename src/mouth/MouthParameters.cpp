// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/MouthParameters.h"

namespace cardeon::mouth {

namespace {

// The width factor is a single-precision constant (0.449999988...), widened to double before the
// multiplication: a width of 100 gives 44, not 45.
constexpr float HalfWidthFactor = 0.45f;
constexpr double OneOver255 = 0.00392156862745098;
constexpr double OneOver128 = 0.0078125;

} // namespace

void MouthParameters::computeGeometry(const MouthRect &rect, bool male)
{
    centerX = (rect.left + rect.right) / 2;
    lipLineY = (rect.bottom + 2 * rect.top) / 3;
    maxHalfWidth = static_cast<int>(static_cast<double>(rect.right - rect.left) * static_cast<double>(HalfWidthFactor));
    restHalfWidth = (2 * maxHalfWidth) / 3;
    maxOpening = (2 * maxHalfWidth) / 3;
    upperLipThickness = male ? maxHalfWidth / 7 : maxHalfWidth / 5;
    lowerLipThickness = male ? maxHalfWidth / 6 : maxHalfWidth / 4;
    upperTeethHeight = maxHalfWidth / 6;
    lowerTeethHeight = maxHalfWidth / 8;
}

void MouthParameters::applyRecord(const MouthRecord &record)
{
    upperTeethReveal = (record.teethUpperVisible * upperTeethHeight) / 256;
    lowerTeethReveal = (record.teethLowerVisible * lowerTeethHeight) / 256;
    halfWidth = restHalfWidth + ((maxHalfWidth - restHalfWidth) * record.mouthWidth) / 256;
    opening = (record.mouthHeight * maxOpening) / 256;

    // An upturn lifts the corners by up to a tenth of the half-width, a downturn drops them by
    // up to a twentieth; integer division truncates toward zero in both directions.
    const int turn = record.mouthUpturn - 128;
    const int lift = (turn * halfWidth) / 128;
    cornerOffset = record.mouthUpturn >= 128 ? (-lift) / 10 : (-lift) / 20;

    lipTension = record.lipTension * OneOver255;
    tongueLift = 0.0;
    tongueDrop = 0.0;
    if (record.tonguePosn >= 128)
        tongueLift = (record.tonguePosn - 128) * OneOver128;
    else
        tongueDrop = (128 - record.tonguePosn) * OneOver128;
}

} // namespace cardeon::mouth
