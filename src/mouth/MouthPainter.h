// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthOutlines.h"
#include "mouth/MouthParameters.h"
#include "mouth/MouthRecord.h"
#include "mouth/PixelRaster.h"

#include <cstdint>

namespace cardeon::mouth {

// The mouth's own colours as 0xAARRGGBB; the face around the lips takes the window's background.
struct MouthColors
{
    static constexpr std::uint32_t Interior = 0xff652527; // 101, 37, 39
    static constexpr std::uint32_t Tongue = 0xffb44f3d; // 180, 79, 61
    static constexpr std::uint32_t Teeth = 0xfff4f5d8; // 244, 245, 216
    static constexpr std::uint32_t MaleLip = 0xffc7645a; // 199, 100, 90
    static constexpr std::uint32_t FemaleLip = 0xffce1c1c; // 206, 28, 28
    static constexpr std::uint32_t Outline = 0xff000000;
};

// Paints one complete mouth picture into an 80 x 50 pixel buffer, in this order: the interior
// over the whole drawing rectangle, the tongue, the lower and upper teeth, the face around the
// lips, the lower and upper lip. Tongue, teeth and lips get a black one-pixel outline, the face
// none. Parameters, outlines and scanlines live in fixed buffers, so a drawing allocates nothing;
// the picture depends only on the arguments.
class MouthPainter
{
public:
    void paint(PixelBuffer target, const MouthRecord &record, bool male, std::uint32_t faceColor);
    const MouthParameters &parameters() const { return m_parameters; }
    const MouthOutlines &outlines() const { return m_outlines; }

private:
    void draw(Outline which, std::uint32_t fill, bool outlined);

    MouthParameters m_parameters;
    MouthOutlines m_outlines;
    PixelRaster m_raster;
};

} // namespace cardeon::mouth
