// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/FieldEdit.h"

#include <QKeyEvent>
#include <QTextCursor>

#include <utility>

namespace cardeon::deck {

FieldEdit::FieldEdit(std::function<QString(const QString &)> fit, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_fit(std::move(fit))
{
    setObjectName(QStringLiteral("FieldEdit"));
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &FieldEdit::keepToLimit);
}

void FieldEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        emit finished();
        return;
    }
    if (enter) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Text typed or pasted past the limit is cut off at once, between characters, so what the field
// shows is what will be saved.
void FieldEdit::keepToLimit()
{
    if (!m_fit)
        return;
    const QString text = toPlainText();
    const QString fitted = m_fit(text);
    if (fitted.size() >= text.size())
        return;
    QTextCursor cursor = textCursor();
    const int position = std::min(cursor.position(), static_cast<int>(fitted.size()));
    setPlainText(fitted);
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

} // namespace cardeon::deck
