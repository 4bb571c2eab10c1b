#include "mouth/MouthPainter.h"

#include "mouth/MouthRect.h"

namespace cardeon::mouth {

void MouthPainter::paint(PixelBuffer target, const MouthRecord &record, bool male, std::uint32_t faceColor)
{
    m_parameters.computeGeometry(MouthDrawingRect, male);
    m_parameters.applyRecord(record);
    m_outlines.build(m_parameters);
    m_raster.setTarget(target);

    const MouthRect &r = MouthDrawingRect;
    m_raster.fillRect(r.left, r.top, r.right, r.bottom, MouthColors::Interior);
    draw(Outline::Tongue, MouthColors::Tongue, true);
    draw(Outline::LowerTeeth, MouthColors::Teeth, true);
    draw(Outline::UpperTeeth, MouthColors::Teeth, true);
    // The face covers everything outside the lips' outer edge, so the interior, the teeth and the
    // tongue show only in the opening; the lips are painted over its edge.
    draw(Outline::FaceMask, faceColor, false);
    const std::uint32_t lip = male ? MouthColors::MaleLip : MouthColors::FemaleLip;
    draw(Outline::LowerLip, lip, true);
    draw(Outline::UpperLip, lip, true);
}

void MouthPainter::draw(Outline which, std::uint32_t fill, bool outlined)
{
    const PointList &points = m_outlines.outline(which);
    m_raster.fillPolygon(points, fill);
    if (outlined)
        m_raster.outlinePolygon(points, MouthColors::Outline);
}

} // namespace cardeon::mouth
