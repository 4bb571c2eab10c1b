// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/MessageBoxes.h"

#include <QMessageBox>

namespace cardeon::shell {

void MessageBoxes::inform(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

bool MessageBoxes::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("cardeon"), text, QMessageBox::Ok | QMessageBox::Cancel);
    // Escape and the box's close button come back as Cancel, so the answer is true only when the
    // user picks Ok.
    return box.exec() == QMessageBox::Ok;
}

} // namespace cardeon::shell
