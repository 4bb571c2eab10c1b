// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/ToolTips.h"

#include "shell/ToolTipTable.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace cardeon::shell {

namespace {

constexpr int TipMargin = 3;
constexpr int TipShowMilliseconds = 5000;

} // namespace

ToolTips::ToolTips(QWidget *owner)
    : QObject(owner)
    , m_tip(new QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint))
{
    setObjectName(QStringLiteral("ToolTips"));
    // The tip is a child of the owner, as this object is, so the owner may delete either first;
    // the QPointer then turns null and the later delete does nothing.
    m_tip->setObjectName(QStringLiteral("ToolTipWindow"));
    m_tip->setWordWrap(true);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setPalette(QToolTip::palette());
    m_tip->setFont(QToolTip::font());
    m_tip->setAutoFillBackground(true);
    m_tip->setFrameShape(QFrame::Box);
    m_tip->setMargin(TipMargin);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(TipShowMilliseconds);
    connect(&m_hideTimer, &QTimer::timeout, this, &ToolTips::hideTip);
}

ToolTips::~ToolTips() { delete m_tip.data(); }

void ToolTips::addTool(QWidget *tool, const QString &text)
{
    tool->setToolTip(text);
    m_texts.insert(tool, text);
    tool->installEventFilter(this);
}

QLabel *ToolTips::tipWindow() const { return m_tip.data(); }

bool ToolTips::eventFilter(QObject *watched, QEvent *event)
{
    // The hash decides which objects are tools; events of others pass untouched.
    if (!m_texts.contains(watched))
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        showTip(static_cast<QWidget *>(watched), static_cast<QHelpEvent *>(event)->globalPos());
        // Taking the event keeps the widget from also showing Qt's own tip for the toolTip() text
        // that addTool() set.
        return true;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        hideTip();
        // The press or leave still has to reach the button, so it is not consumed.
        return false;
    default:
        return false;
    }
}

void ToolTips::showTip(QWidget *tool, const QPoint &globalPos)
{
    if (!m_tip)
        return;
    const QString text = m_texts.value(tool);
    m_tip->setFont(QToolTip::font());
    const QFontMetrics metrics(m_tip->font());
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * (m_tip->margin() + m_tip->frameWidth());
    // The limit applies to the text alone and the frame is added after it. A widest line of 60
    // pixels with a frame width of 1 gives 61 + 2 * (3 + 1) = 69.
    const int width = std::min(widest + 1, ToolTipMaxWidth) + frame;
    m_tip->setText(text);
    m_tip->setFixedWidth(width);
    m_tip->setFixedHeight(m_tip->heightForWidth(width));
    QPoint place = globalPos + QPoint(2, 18);
    if (const QScreen *screen = tool->screen()) {
        const QRect area = screen->availableGeometry();
        // std::clamp needs its lower bound not above the upper one; the inner max ensures that
        // when the tip is wider than the screen.
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - width)));
        // A tip that would run past the bottom goes above the mouse instead.
        if (place.y() + m_tip->height() > area.bottom())
            place.setY(globalPos.y() - m_tip->height() - 4);
    }
    m_tip->move(place);
    m_tip->show();
    m_tip->raise();
    // Starting a running timer again restarts it, so a new tip gets its full five seconds.
    m_hideTimer.start();
}

void ToolTips::hideTip()
{
    m_hideTimer.stop();
    if (m_tip)
        m_tip->hide();
}

} // namespace cardeon::shell
