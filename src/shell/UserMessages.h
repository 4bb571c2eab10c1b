// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::shell {

// How subsystems show a modal message box with an OK button and no owner window. The program
// gives the real boxes; tests record the texts instead of showing them.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    virtual void inform(const QString &text, const QString &caption = QStringLiteral("cardeon")) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool confirm(const QString &text) = 0;
    // A message that names a file or address the learner may want to copy (one the desktop could
    // not open); the real box shows it ready to select and copy.
    virtual void showAddress(const QString &text, const QString &address)
    {
        inform(text + QStringLiteral("\n\n") + address);
    }
};

} // namespace cardeon::shell
