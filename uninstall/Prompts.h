// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::uninstall {

enum class Answer
{
    Yes,
    No, // the No button or the Esc key
};

// The uninstaller's two conversations with the user: the question before anything is removed and
// the closing message. The program shows real dialogs; tests answer here instead.
class Prompts
{
public:
    virtual ~Prompts() = default;
    virtual Answer askToUninstall() = 0;
    virtual void tellFinished(const QString &text) = 0;
};

} // namespace cardeon::uninstall
