// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/UserMessages.h"

#include <QStringList>

namespace cardeon::test {

// Message boxes for tests: records every text (and every address shown to copy) and answers
// confirmations as told.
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

    void showAddress(const QString &text, const QString &address) override
    {
        texts.append(text);
        captions.append(QStringLiteral("cardeon"));
        addresses.append(address);
    }

    QStringList texts;
    QStringList captions;
    QStringList addresses; // the addresses shown ready to copy
    bool confirmAnswer = true;
};

} // namespace cardeon::test
