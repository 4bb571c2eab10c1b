// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckReader.h"

#include <QCoreApplication>
#include <QString>

namespace cardeon::deck {

// The words that follow a refused deck's own message: on which line and why, so the learner can
// mend the file in an editor; for a path that is no regular file, what it is instead; for a file
// that did not open or read, why.
class DeckRefusalText
{
    Q_DECLARE_TR_FUNCTIONS(DeckRefusalText)
public:
    // Empty for a status that has nothing to add.
    static QString detail(const DeckReader::Result &result, char delimiter, const QString &path);
    // Why a file did not open, from the system's error number: missing, no permission, ...
    static QString unreadable(int systemError, const QString &path);
};

} // namespace cardeon::deck
