// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cardeon::recording {

// One word of a phrase: where it stands in the text (UTF-16 units, for marking it in the field)
// and how the recognizer spells it (lower case, curly apostrophes straight, no quotes around it).
struct PhraseWord
{
    int start = 0;
    int length = 0;
    QString spelling;
};

// The words of a phrase as a listener would count them, and how many syllables (English) or
// characters (any other script) it is said in, which sets its speaking rate.
class PhraseWords
{
public:
    static QList<PhraseWord> of(const QString &text);
    // The spellings alone.
    static QStringList spellings(const QList<PhraseWord> &words);
    // English: vowel groups of each word (a silent final e not counted), at least one a word.
    // Any other script: letters and digits, as kana and kanji are said about one beat each.
    static int spokenUnits(const QString &text);
    // True when the text is written in Latin letters, so the English recognizer can check it.
    static bool isLatin(const QString &text);
};

} // namespace cardeon::recording
