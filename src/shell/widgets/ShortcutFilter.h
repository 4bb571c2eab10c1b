// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace cardeon::shell {

class CommandDispatcher;

// The keyboard shortcuts of the whole program: watches every key press in every window of the
// application (modal dialogs and message boxes included), sends the command of the key map and
// lets the key go on to the focused control (all but the grade keys, which would type a digit). Installed on the
// application by the main window.
class ShortcutFilter : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutFilter(CommandDispatcher &commands, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key press that has sent its command, and the widget where it did.
    struct Handled
    {
        const QKeyEvent *event = nullptr;
        quint64 timestamp = 0;
        QPointer<QWidget> receiver;
    };

    bool alreadyHandled(const QKeyEvent *key, const QWidget *widget) const;

    CommandDispatcher &m_commands;
    // The presses whose delivery may still go on: the one just handled and those handled inside
    // the event loops its command ran.
    QList<Handled> m_handled;
    int m_sendDepth = 0;
};

} // namespace cardeon::shell
