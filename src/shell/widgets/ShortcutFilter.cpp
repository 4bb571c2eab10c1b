#include "shell/widgets/ShortcutFilter.h"

#include "shell/CommandDispatcher.h"
#include "shell/KeyMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace cardeon::shell {

namespace {

// A key event travels from the window to the focused widget and up through its parents, passing
// the application's filters at every stop. Acting only at the widget that receives it first
// sends each press once.
bool isFirstReceiver(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (QWidget *grabber = QWidget::keyboardGrabber())
        return widget == grabber;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QWidget *inner = popup->focusWidget();
        return widget == (inner ? inner : popup);
    }
    if (QWidget *focus = QApplication::focusWidget())
        return widget == focus;
    return widget->isWindow();
}

} // namespace

ShortcutFilter::ShortcutFilter(CommandDispatcher &commands, QObject *parent)
    : QObject(parent)
    , m_commands(commands)
{
}

bool ShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isFirstReceiver(watched))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto action = key->isAutoRepeat() ? KeyAction::AutoRepeat : KeyAction::Press;
    if (const auto command = commandForKey(key->key(), key->modifiers(), action))
        m_commands.send(*command);
    return false;
}

} // namespace cardeon::shell
