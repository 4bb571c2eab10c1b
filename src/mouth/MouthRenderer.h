// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthPainter.h"
#include "mouth/MouthRecord.h"

#include <QColor>

class QImage;

namespace cardeon::mouth {

// Paints the mouth into a QImage: the image becomes 80 x 50 pixels in 32-bit RGB (only when it is
// not already, so repeated drawings into the same image allocate nothing) and holds one complete
// picture with the face in the given colour.
class MouthRenderer
{
public:
    void draw(QImage &image, const MouthRecord &record, bool male, QColor faceColor);
    const MouthPainter &painter() const { return m_painter; }

private:
    MouthPainter m_painter;
};

} // namespace cardeon::mouth
