// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "uninstall/Prompts.h"

namespace cardeon::uninstall {

// The real conversations: the question dialog and a message box with caption "cardeon" and OK.
class DialogPrompts : public Prompts
{
public:
    Answer askToUninstall() override;
    void tellFinished(const QString &text) override;
};

} // namespace cardeon::uninstall
