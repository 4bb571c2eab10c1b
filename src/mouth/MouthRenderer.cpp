// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/MouthRenderer.h"

#include "mouth/MouthRect.h"

#include <QImage>

namespace cardeon::mouth {

void MouthRenderer::draw(QImage &image, const MouthRecord &record, bool male, QColor faceColor)
{
    if (image.width() != MouthImageWidth || image.height() != MouthImageHeight
        || image.format() != QImage::Format_RGB32)
        image = QImage(MouthImageWidth, MouthImageHeight, QImage::Format_RGB32);
    const PixelBuffer target { reinterpret_cast<std::uint32_t *>(image.bits()), image.width(), image.height(),
        static_cast<int>(image.bytesPerLine() / 4) };
    m_painter.paint(target, record, male, faceColor.rgb() | 0xff000000u);
}

} // namespace cardeon::mouth
