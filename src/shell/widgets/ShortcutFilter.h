#pragma once

#include <QObject>

namespace cardeon::shell {

class CommandDispatcher;

// The keyboard shortcuts of the whole program: watches every key press in every window of the
// application (modal dialogs and message boxes included), sends the command of the key map and
// lets the key go on to the focused control. Installed on the application by the main window.
class ShortcutFilter : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutFilter(CommandDispatcher &commands, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CommandDispatcher &m_commands;
};

} // namespace cardeon::shell
