// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/UserMessages.h"

namespace cardeon::shell {

// The program's message boxes: modal, no owner window, caption "cardeon".
class MessageBoxes : public UserMessages
{
public:
    void inform(const QString &text, const QString &caption = QStringLiteral("cardeon")) override;
    bool confirm(const QString &text) override;
    void showAddress(const QString &text, const QString &address) override;
};

} // namespace cardeon::shell
