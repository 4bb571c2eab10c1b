// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/MessageBoxes.h"

#include "shell/widgets/AddressDialog.h"

#include <QMessageBox>

namespace cardeon::shell {

// Each box here is a local without a parent, and exec() runs its own event loop, so the caller
// waits until the user closes the box and must expect other events to be handled meanwhile.
void MessageBoxes::inform(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

bool MessageBoxes::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("cardeon"), text, QMessageBox::Ok | QMessageBox::Cancel);
    // Closing the box by Escape or the window's close button counts as Cancel, so it yields false.
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxes::showAddress(const QString &text, const QString &address)
{
    AddressDialog box(text, address);
    box.exec();
}

} // namespace cardeon::shell
