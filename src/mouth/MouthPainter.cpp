// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/MouthPainter.h"

#include "mouth/MouthRect.h"

#include <array>

namespace cardeon::mouth {

void MouthPainter::paint(PixelBuffer target, const MouthRecord &record, bool male, std::uint32_t faceColor)
{
    m_parameters.computeGeometry(MouthDrawingRect, male);
    m_parameters.applyRecord(record);
    m_outlines.build(m_parameters);
    m_raster.setTarget(target);

    // The face covers everything outside the lips' outer edge and the lips are painted over it,
    // so the interior, the teeth and the tongue show only in the opening: what they would paint
    // elsewhere is skipped.
    const std::array<const PointList *, 3> covers { &m_outlines.outline(Outline::FaceMask),
        &m_outlines.outline(Outline::LowerLip), &m_outlines.outline(Outline::UpperLip) };
    m_raster.scanCovers(covers);
    const MouthRect &r = MouthDrawingRect;
    m_raster.fillRect(r.left, r.top, r.right, r.bottom, MouthColors::Interior);
    draw(Outline::Tongue, MouthColors::Tongue, true);
    draw(Outline::LowerTeeth, MouthColors::Teeth, true);
    draw(Outline::UpperTeeth, MouthColors::Teeth, true);
    // The lips are painted over the face's edge.
    m_raster.fillCover(0, faceColor);
    const std::uint32_t lip = male ? MouthColors::MaleLip : MouthColors::FemaleLip;
    m_raster.fillCover(1, lip);
    m_raster.outlinePolygon(m_outlines.outline(Outline::LowerLip), MouthColors::Outline);
    m_raster.fillCover(2, lip);
    m_raster.outlinePolygon(m_outlines.outline(Outline::UpperLip), MouthColors::Outline);
}

void MouthPainter::draw(Outline which, std::uint32_t fill, bool outlined)
{
    const PointList &points = m_outlines.outline(which);
    m_raster.fillPolygon(points, fill);
    if (outlined)
        m_raster.outlinePolygon(points, MouthColors::Outline);
}

} // namespace cardeon::mouth
