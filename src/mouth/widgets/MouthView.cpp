// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/widgets/MouthView.h"

#include "mouth/MouthRect.h"

#include <QPaintEvent>
#include <QPainter>

namespace cardeon::mouth {

MouthView::MouthView(QWidget *parent)
    : QWidget(parent)
    , m_image(MouthImageWidth, MouthImageHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("MouthView"));
    setAccessibleName(QStringLiteral("MouthView"));
    setFixedSize(MouthImageWidth, MouthImageHeight);
    // The picture covers the whole widget, so no background is erased first (no flicker).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MouthView::setRecord(MouthRecord record)
{
    m_record = record;
    repaint();
}

void MouthView::setMale(bool male)
{
    m_male = male;
    update();
}

void MouthView::paintEvent(QPaintEvent *)
{
    // Drawn at the screen's pixel density, so the mouth is as sharp as the art around it.
    m_renderer.draw(m_image, m_record, m_male, window()->palette().color(QPalette::Window), devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

} // namespace cardeon::mouth
