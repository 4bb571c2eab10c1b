// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/ShortcutFilter.h"

#include "shell/CommandDispatcher.h"
#include "shell/KeyMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace cardeon::shell {

namespace {

// A key event travels from the window to the focused widget and up through its parents, passing
// the application's filters at every stop. Acting only at the widget that receives it first
// sends each press once.
bool isFirstReceiver(QWidget *widget)
{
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

// A command may run a dialog's event loop inside the press, which moves the focus; when the press
// then goes on to the parents of the widget that acted, the focus no longer tells that it was
// handled. The same event object, with the same time, reaching a parent of that widget is the
// same press; a new press may reuse the object but starts again at the bottom.
bool ShortcutFilter::alreadyHandled(const QKeyEvent *key, const QWidget *widget) const
{
    return std::any_of(m_handled.begin(), m_handled.end(), [&](const Handled &handled) {
        return handled.event == key && handled.timestamp == key->timestamp() && handled.receiver
            && handled.receiver != widget && widget->isAncestorOf(handled.receiver);
    });
}

bool ShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Outside any command's event loop a release comes after every earlier press has finished.
    if (event->type() == QEvent::KeyRelease && m_sendDepth == 0)
        m_handled.clear();
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::KeyPress || !widget)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (alreadyHandled(key, widget) || !isFirstReceiver(widget))
        return false;
    const auto action = key->isAutoRepeat() ? KeyAction::AutoRepeat : KeyAction::Press;
    const auto command
        = commandForKey(shortcutKey(key->key(), key->nativeScanCode(), key->modifiers()), key->modifiers(), action);
    if (!command)
        return false;
    // Outside any command's event loop every earlier press has finished its way.
    if (m_sendDepth == 0)
        m_handled.clear();
    m_handled.append({ key, key->timestamp(), widget });
    ++m_sendDepth;
    m_commands.send(*command);
    --m_sendDepth;
    return shortcutConsumesKey(*command);
}

} // namespace cardeon::shell
