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
};

} // namespace cardeon::shell
