// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QStringList>

namespace cardeon::recording {

// Which words of a phrase a hearing holds, in order: the longest common subsequence of the two,
// so a word heard out of place or twice is not counted for a word that was left out.
class WordAlignment
{
public:
    // For each expected word, the index of the heard word matched to it, or -1.
    static QList<int> match(const QStringList &expected, const QStringList &heard);
};

} // namespace cardeon::recording
