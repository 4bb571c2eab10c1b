// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace cardeon::deck {

// The editor of one cell of the page editor: Enter ends the edit, Shift+Enter starts a new line
// in the field, and the text never grows past what the field may hold.
class FieldEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    // `fit` gives the text cut to the field's limit.
    FieldEdit(std::function<QString(const QString &)> fit, QWidget *parent = nullptr);

signals:
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keepToLimit();

    std::function<QString(const QString &)> m_fit;
};

} // namespace cardeon::deck
