// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/UserMessages.h"

#include <QStringList>

namespace cardeon::test {

// Message boxes for tests: records every text and answers confirmations as told.
class RecordingMessages : public shell::UserMessages
{
public:
    void inform(const QString &text, const QString &caption = QStringLiteral("cardeon")) override
    {
        texts.append(text);
        captions.append(caption);
    }
    bool confirm(const QString &text) override
    {
        texts.append(text);
        captions.append(QStringLiteral("cardeon"));
        return confirmAnswer;
    }

    QStringList texts;
    QStringList captions;
    bool confirmAnswer = true;
};

} // namespace cardeon::test
