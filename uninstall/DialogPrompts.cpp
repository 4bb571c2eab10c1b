// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/DialogPrompts.h"

#include "uninstall/UninstallDialog.h"

#include <QMessageBox>

namespace cardeon::uninstall {

// Talks to the user through modal dialogs that block until closed; any result of the question
// other than yesResult counts as No.
Answer DialogPrompts::askToUninstall()
{
    UninstallDialog dialog;
    return dialog.exec() == UninstallDialog::yesResult ? Answer::Yes : Answer::No;
}

void DialogPrompts::tellFinished(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("cardeon"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace cardeon::uninstall
