// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;
class QWidget;

namespace cardeon::shell {

// The tips of the main window's picture buttons: one small window that shows a tool's text
// near the mouse, at most 100 pixels of text wide (longer lines wrap), and hides when the mouse
// leaves or presses. Each tool also carries its text as its toolTip() for screen readers.
class ToolTips : public QObject
{
    Q_OBJECT
public:
    explicit ToolTips(QWidget *owner);
    ~ToolTips() override;

    void addTool(QWidget *tool, const QString &text);
    // The window that shows the tips; hidden while no tip shows.
    QLabel *tipWindow() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTip(QWidget *tool, const QPoint &globalPos);
    void hideTip();

    QPointer<QLabel> m_tip;
    QHash<QObject *, QString> m_texts;
    QTimer m_hideTimer;
};

} // namespace cardeon::shell
