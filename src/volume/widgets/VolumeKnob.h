// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QSlider>

namespace cardeon::volume {

// A vertical volume knob, 40 x 75, range 0 to 100 with 0 at the top (full volume). Drawn only from
// the pictures BACK (the channel) and THUMB (the handle). The mouse drags the thumb or puts it
// where it is pressed; releasing the left button reports the position, which is when a volume is
// applied. The keyboard and the wheel move the thumb without reporting anything.
class VolumeKnob : public QSlider
{
    Q_OBJECT
public:
    explicit VolumeKnob(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The end of the knob's selection: the position of the last release.
    int selectionEnd() const { return m_selectionEnd; }
    void setSelectionEnd(int position);

    // Where the thumb's centre sits for a position, in the knob's coordinates.
    static QPoint thumbCentre(int position);

signals:
    void released(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refreshPictures();

    int m_selectionEnd = 0;
    int m_pressY = 0; // where the drag began
    int m_pressPosition = 0; // and the position then
    QPixmap m_back;
    QPixmap m_thumb;
};

} // namespace cardeon::volume
