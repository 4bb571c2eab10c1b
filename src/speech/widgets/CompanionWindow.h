// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace cardeon::speech {

// The companion character "Merlin": a wizard standing on the desktop in a frameless, translucent
// window that stays on top. It appears out of a puff of smoke, says nothing and reacts to nothing
// but being dragged: where the user puts it is told by placeChosen. Where the desktop cannot show
// see-through windows, a window shape cut to the figure keeps the desktop visible around it.
class CompanionWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QLocale language READ language CONSTANT)
    Q_PROPERTY(qreal entranceProgress READ entranceProgress NOTIFY entranceProgressed)
public:
    CompanionWindow();
    ~CompanionWindow() override;

    // True when the figure's pictures could be loaded; without them there is nothing to show.
    bool isDrawable() const;
    QLocale language() const { return QLocale(QLocale::English, QLocale::UnitedStates); }
    // 0 before the entrance, 1 when the figure stands complete.
    qreal entranceProgress() const { return m_progress; }
    // The pixels the current frame covers; the window takes this shape where the platform can.
    QRegion figureShape() const { return m_shape; }
    // Where the figure stands when it first appears on this screen area.
    static QPoint homePosition(const QRect &availableArea, QSize windowSize);
    // Where the figure stands at its start: the place it was put last time, brought wholly onto
    // the screen that shows most of it; on none (a screen since unplugged), or with no place
    // kept, its home on the first screen. `screenAreas` are the screens' available areas, the
    // primary one first.
    static QPoint startPosition(std::optional<QPoint> kept, const QList<QRect> &screenAreas, QSize windowSize);

signals:
    void entranceProgressed(qreal progress);
    // The user has put the figure at this top-left corner (a drag has ended).
    void placeChosen(QPoint topLeft);
    // The window system closed the window; the character is gone.
    void dismissed();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setProgress(qreal progress);
    void paintFrame(QPainter &painter);
    void updateShape();

    std::unique_ptr<QSvgRenderer> m_figure;
    std::unique_ptr<QSvgRenderer> m_puff;
    QVariantAnimation m_entrance;
    qreal m_progress = 0;
    QRegion m_shape;
    bool m_shapedWindows = false;
    bool m_dragging = false;
    // The window system moves the window itself; its moves come without a release to end them,
    // so the place counts once they have settled.
    bool m_systemMoving = false;
    QTimer m_settled;
    QPoint m_grabOffset;
};

} // namespace cardeon::speech
