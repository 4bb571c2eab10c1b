// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/CompanionWindow.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWindow>

#include <algorithm>

namespace cardeon::speech {

namespace {

constexpr QSize figureSize(120, 150);
constexpr int entranceMilliseconds = 1400;
constexpr int screenMargin = 48;
constexpr int settleMilliseconds = 300;

// The share of [from, to] that progress has covered, 0 to 1.
qreal phase(qreal progress, qreal from, qreal to) { return std::clamp((progress - from) / (to - from), 0.0, 1.0); }

} // namespace

CompanionWindow::CompanionWindow()
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::NoDropShadowWindowHint)
    , m_figure(std::make_unique<QSvgRenderer>(QStringLiteral(":/art/MERLIN.svg")))
    , m_puff(std::make_unique<QSvgRenderer>(QStringLiteral(":/art/MERLIN_PUFF.svg")))
{
    setObjectName(QStringLiteral("Merlin"));
    setWindowTitle(QStringLiteral("Merlin"));
    setAccessibleName(QStringLiteral("Merlin"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The character neither keeps the program running nor ends with its window: it goes when the
    // process does, or when the user dismisses it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(figureSize);
    setCursor(Qt::OpenHandCursor);
    // Window shapes exist on X11, where a desktop may lack see-through windows, and on Wayland,
    // where the shape lets clicks around the figure through; other platforms have none.
    const QString platform = QGuiApplication::platformName();
    m_shapedWindows = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));

    m_entrance.setStartValue(0.0);
    m_entrance.setEndValue(1.0);
    m_entrance.setDuration(entranceMilliseconds);
    connect(&m_entrance, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &value) { setProgress(value.toReal()); });
    m_settled.setSingleShot(true);
    m_settled.setInterval(settleMilliseconds);
    connect(&m_settled, &QTimer::timeout, this, [this] { emit placeChosen(pos()); });
}

CompanionWindow::~CompanionWindow() = default;

bool CompanionWindow::isDrawable() const { return m_figure->isValid() && m_puff->isValid(); }

QPoint CompanionWindow::homePosition(const QRect &availableArea, QSize windowSize)
{
    return { availableArea.right() + 1 - windowSize.width() - screenMargin,
        availableArea.bottom() + 1 - windowSize.height() - screenMargin };
}

QPoint CompanionWindow::startPosition(std::optional<QPoint> kept, const QList<QRect> &screenAreas, QSize windowSize)
{
    if (screenAreas.isEmpty())
        return kept.value_or(QPoint());
    const QRect home(homePosition(screenAreas.constFirst(), windowSize), windowSize);
    if (!kept)
        return home.topLeft();
    const QRect wanted(*kept, windowSize);
    const QRect *best = nullptr;
    qint64 bestShown = 0;
    for (const QRect &area : screenAreas) {
        const QRect shown = area.intersected(wanted);
        const qint64 shownPixels = shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
        if (shownPixels > bestShown) {
            best = &area;
            bestShown = shownPixels;
        }
    }
    if (!best)
        return home.topLeft();
    // Wholly on that screen; a screen smaller than the figure shows its top-left part.
    const int left = std::max(best->left(), std::min(wanted.left(), best->right() + 1 - windowSize.width()));
    const int top = std::max(best->top(), std::min(wanted.top(), best->bottom() + 1 - windowSize.height()));
    return { left, top };
}

void CompanionWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_entrance.state() == QAbstractAnimation::Stopped && m_progress < 1.0) {
        setProgress(0.0);
        m_entrance.start();
    }
}

void CompanionWindow::setProgress(qreal progress)
{
    m_progress = progress;
    updateShape();
    update();
    emit entranceProgressed(progress);
}

// The entrance: a puff of smoke swells and thins out while the wizard grows behind it.
void CompanionWindow::paintFrame(QPainter &painter)
{
    const QRectF area(QPointF(0, 0), QSizeF(figureSize));
    const QPointF foot(area.width() / 2, area.height());
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal grown = phase(m_progress, 0.25, 0.85);
    if (grown > 0) {
        const qreal scale = 0.2 + 0.8 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(grown);
        painter.save();
        painter.setOpacity(std::min(1.0, grown * 2));
        painter.translate(foot);
        painter.scale(scale, scale);
        painter.translate(-foot);
        m_figure->render(&painter, area);
        painter.restore();
    }

    const qreal puffOpacity = 1.0 - phase(m_progress, 0.45, 1.0);
    if (puffOpacity > 0) {
        const qreal scale
            = 0.3 + 0.8 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(phase(m_progress, 0, 0.45));
        painter.save();
        painter.setOpacity(puffOpacity);
        painter.translate(foot);
        painter.scale(scale, scale);
        painter.translate(-foot);
        m_puff->render(&painter, area);
        painter.restore();
    }
}

void CompanionWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintFrame(painter);
}

// The window's shape follows every pixel the frame covers, so clicks around the figure reach the
// desktop and a screen without see-through windows shows no box around it.
void CompanionWindow::updateShape()
{
    QImage frame(figureSize, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        paintFrame(painter);
    }
    QImage shape(figureSize, QImage::Format_MonoLSB);
    shape.setColorCount(2);
    shape.setColor(0, qRgb(255, 255, 255));
    shape.setColor(1, qRgb(0, 0, 0));
    shape.fill(0);
    for (int y = 0; y < frame.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                shape.setPixel(x, y, 1);
        }
    }
    m_shape = QRegion(QBitmap::fromImage(shape));
    // An empty mask would mean no shape at all, the whole box; one pixel keeps it invisible.
    if (m_shapedWindows)
        setMask(m_shape.isEmpty() ? QRegion(0, 0, 1, 1) : m_shape);
}

void CompanionWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Where the window system moves windows itself (Wayland), let it; otherwise follow the mouse.
    if (windowHandle() && windowHandle()->startSystemMove()) {
        m_systemMoving = true;
        return;
    }
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - pos();
    setCursor(Qt::ClosedHandCursor);
}

void CompanionWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_grabOffset);
}

void CompanionWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        emit placeChosen(pos());
    }
}

void CompanionWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_systemMoving)
        m_settled.start();
}

void CompanionWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit dismissed();
}

} // namespace cardeon::speech
