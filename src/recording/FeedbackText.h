// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/PhraseRecognizer.h"
#include "recording/TakeMeasures.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace cardeon::recording {

// What a learner is told of a take, in the interface's language: the words of the phrase not
// heard (English phrases), how soon they began, how fast and how loud they spoke; and why a
// take could not be made.
class FeedbackText
{
    Q_DECLARE_TR_FUNCTIONS(FeedbackText)

public:
    // words: the phrase's words as the hearing counts them.
    static QString summary(
        const TakeMeasures &measures, const std::optional<PhraseHearing> &hearing, const QStringList &words);
    static QString failure(TakeFailure failure);
    static QString recording();
    static QString checking();
    // The page has no kept take to play again.
    static QString noKeptTake();
};

} // namespace cardeon::recording
