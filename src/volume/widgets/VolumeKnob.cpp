// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/widgets/VolumeKnob.h"

#include "Art.h"
#include "volume/VolumeConversion.h"
#include "volume/widgets/VolumeKnobAccessible.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace cardeon::volume {

namespace {
constexpr int knobWidth = 40;
constexpr int knobHeight = 75;
} // namespace

VolumeKnob::VolumeKnob(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
{
    // Screen readers hear the volume in percent; Qt keeps the factory for the whole run.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(&VolumeKnobAccessible::create);
        return true;
    }();
    setRange(0, knobMaximum);
    // Position 0 at the top, and the Up key moves the thumb up, as on a mixing desk.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setPageStep(20);
    setFocusPolicy(Qt::ClickFocus);
    resize(knobWidth, knobHeight);
}

QSize VolumeKnob::sizeHint() const { return QSize(knobWidth, knobHeight); }

QSize VolumeKnob::minimumSizeHint() const { return sizeHint(); }

void VolumeKnob::setSelectionEnd(int position)
{
    m_selectionEnd = position;
    update();
}

QPoint VolumeKnob::thumbCentre(int position) { return QPoint(thumbLeft + 10, thumbTop(position) + thumbHeight / 2); }

void VolumeKnob::refreshPictures()
{
    const qreal ratio = devicePixelRatioF();
    if (m_back.isNull() || m_back.devicePixelRatio() != ratio) {
        m_back = art::pixmap(QStringLiteral("BACK"), ratio);
        m_thumb = art::pixmap(QStringLiteral("THUMB"), ratio);
    }
}

void VolumeKnob::paintEvent(QPaintEvent *)
{
    refreshPictures();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_back);
    painter.drawPixmap(thumbLeft, thumbTop(sliderPosition()), m_thumb);
}

void VolumeKnob::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int y = qRound(event->position().y());
    const int top = thumbTop(sliderPosition());
    // Pressing the thumb grabs it where it was touched; pressing the channel moves it there.
    if (y < top || y >= top + thumbHeight)
        setSliderPosition(positionForThumbCentre(y));
    m_pressY = y;
    m_pressPosition = sliderPosition();
    setSliderDown(true);
    event->accept();
}

void VolumeKnob::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    // Two positions a pixel: the thumb travels 50 pixels for the range of 100.
    const int moved = 2 * (qRound(event->position().y()) - m_pressY);
    setSliderPosition(std::clamp(m_pressPosition + moved, 0, knobMaximum));
    event->accept();
}

void VolumeKnob::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int position = sliderPosition();
    setSelectionEnd(position);
    setSliderDown(false);
    event->accept();
    emit released(position);
}

} // namespace cardeon::volume
