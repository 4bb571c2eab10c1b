// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthOutlines.h"
#include "mouth/MouthParameters.h"
#include "mouth/MouthRecord.h"

#include <QColor>
#include <QPolygonF>

class QImage;
class QPainter;

namespace cardeon::mouth {

// Paints one complete mouth picture over the 80 x 50 logical pixels of the mouth image, in this
// order: the interior over the whole drawing rectangle, the tongue, the lower and upper teeth,
// the face around the lips, the lower and upper lip. Tongue, teeth and lips get a black outline
// one logical pixel wide, the face none. The outlines are painted as smooth shapes, so the
// picture is as sharp as the screen at any device pixel ratio; the picture depends only on the
// arguments.
class MouthRenderer
{
public:
    // Paints at the painter's origin, in its logical pixels.
    void paint(QPainter &painter, const MouthRecord &record, bool male, QColor faceColor);
    // The picture in `image`, made 80 x 50 logical pixels at `devicePixelRatio` in 32-bit RGB (only
    // when it is not already, so repeated drawings into the same image allocate nothing).
    void draw(QImage &image, const MouthRecord &record, bool male, QColor faceColor, qreal devicePixelRatio = 1.0);

    const MouthParameters &parameters() const { return m_parameters; }
    const MouthOutlines &outlines() const { return m_outlines; }

private:
    void drawOutline(QPainter &painter, Outline which, QColor fill, bool outlined);

    MouthParameters m_parameters;
    MouthOutlines m_outlines;
    // Reused from drawing to drawing.
    QPolygonF m_polygon;
};

} // namespace cardeon::mouth
