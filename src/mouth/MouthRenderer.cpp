// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/MouthRenderer.h"

#include "mouth/MouthColors.h"
#include "mouth/MouthRect.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace cardeon::mouth {

// Each picture goes through three stages that must run in this order: numbers are derived from the
// fixed drawing rectangle and the record, outlines are built from those numbers, and the outlines
// are filled from back to front. Parameters and outlines stay in members, so the accessors
// describe the latest drawing. Drawing into an image only prepares its size, format and scale,
// then runs the same painting path.
void MouthRenderer::paint(QPainter &painter, const MouthRecord &record, bool male, QColor faceColor)
{
    m_parameters.computeGeometry(MouthDrawingRect, male);
    // Scales by the base geometry, so it must come second: 85 columns give a maximum half-width of
    // 38 and a resting one of 25, and a mouthWidth of 192 then yields 25 + 13 * 192 / 256 = 34.
    m_parameters.applyRecord(record);
    m_outlines.build(m_parameters);

    painter.save();
    // The drawing rectangle begins at x = -5; without the clip, a painter on a larger surface
    // would be painted left of the mouth.
    painter.setClipRect(0, 0, MouthImageWidth, MouthImageHeight);
    const MouthRect &r = MouthDrawingRect;
    painter.fillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, QColor::fromRgb(MouthColors::Interior));
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline vertex names a pixel: the shapes run through the pixels' centres, so a one-pixel
    // outline covers whole pixels at 100 %.
    painter.translate(0.5, 0.5);
    drawOutline(painter, Outline::Tongue, QColor::fromRgb(MouthColors::Tongue), true);
    drawOutline(painter, Outline::LowerTeeth, QColor::fromRgb(MouthColors::Teeth), true);
    drawOutline(painter, Outline::UpperTeeth, QColor::fromRgb(MouthColors::Teeth), true);
    // The face covers everything outside the lips' outer edge; the lips are painted over its edge.
    drawOutline(painter, Outline::FaceMask, faceColor, false);
    const QColor lip = QColor::fromRgb(male ? MouthColors::MaleLip : MouthColors::FemaleLip);
    drawOutline(painter, Outline::LowerLip, lip, true);
    drawOutline(painter, Outline::UpperLip, lip, true);
    painter.restore();
}

void MouthRenderer::drawOutline(QPainter &painter, Outline which, QColor fill, bool outlined)
{
    const PointList &points = m_outlines.outline(which);
    m_polygon.clear();
    for (const MouthPoint &point : points)
        m_polygon.append(QPointF(point.x, point.y));
    painter.setBrush(fill);
    if (outlined)
        painter.setPen(QPen(QColor::fromRgb(MouthColors::Outline), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPolygon(m_polygon, Qt::OddEvenFill);
}

void MouthRenderer::draw(QImage &image, const MouthRecord &record, bool male, QColor faceColor, qreal devicePixelRatio)
{
    const QSize size(static_cast<int>(std::ceil(MouthImageWidth * devicePixelRatio)),
        static_cast<int>(std::ceil(MouthImageHeight * devicePixelRatio)));
    if (image.size() != size || image.format() != QImage::Format_RGB32
        || image.devicePixelRatio() != devicePixelRatio) {
        image = QImage(size, QImage::Format_RGB32);
        // A new image has ratio 1; setting it makes the painter scale logical coordinates up to
        // the enlarged pixel size.
        image.setDevicePixelRatio(devicePixelRatio);
    }
    QPainter painter(&image);
    paint(painter, record, male, faceColor);
}

} // namespace cardeon::mouth
