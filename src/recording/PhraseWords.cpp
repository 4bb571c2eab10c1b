// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/PhraseWords.h"

#include <QRegularExpression>

namespace cardeon::recording {

namespace {

bool isVowel(QChar c) { return QStringLiteral("aeiouy").contains(c); }

// Counts runs of neighbouring vowels, y included, in a lower-case word.
int syllablesOf(const QString &word)
{
    int groups = 0;
    bool inVowels = false;
    for (const QChar c : word) {
        const bool vowel = isVowel(c);
        if (vowel && !inVowels)
            ++groups;
        inVowels = vowel;
    }
    // Drops a final e after a consonant: "make" goes from 2 groups to 1. "the" keeps its only
    // group, and "table" keeps 2 because of its "le".
    if (word.size() > 2 && word.endsWith(QLatin1Char('e')) && !isVowel(word.at(word.size() - 2)) && groups > 1
        && !word.endsWith(QStringLiteral("le")))
        --groups;
    // A word without vowels, such as "hmm" or "42", still counts as one.
    return std::max(groups, 1);
}

} // namespace

QList<PhraseWord> PhraseWords::of(const QString &text)
{
    // An apostrophe joins only between letters or digits: "don't" is one word, quotes around a
    // word stay outside, and a hyphen splits.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:['\\x{2019}][\\p{L}\\p{N}]+)*"));
    QList<PhraseWord> words;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString spelling = match.captured().toLower();
        spelling.replace(QChar(0x2019), QLatin1Char('\''));
        // The position and length come from the original text, not from the changed spelling, so
        // they fit the text as shown.
        words.append({ int(match.capturedStart()), int(match.capturedLength()), spelling });
    }
    return words;
}

QStringList PhraseWords::spellings(const QList<PhraseWord> &words)
{
    QStringList out;
    for (const PhraseWord &w : words)
        out << w.spelling;
    return out;
}

int PhraseWords::spokenUnits(const QString &text)
{
    int units = 0;
    // Digits alone are not Latin, so "42" gives 2 units here, one a digit, but within "page 42" it
    // is a single word of one unit.
    if (isLatin(text)) {
        for (const PhraseWord &w : of(text))
            units += syllablesOf(w.spelling);
        return units;
    }
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            ++units;
    }
    return units;
}

bool PhraseWords::isLatin(const QString &text)
{
    bool anyLetter = false;
    for (const QChar c : text) {
        if (!c.isLetter())
            continue;
        anyLetter = true;
        if (c.script() != QChar::Script_Latin)
            return false;
    }
    // Text without letters is not Latin; digits and punctuation do not decide either way.
    return anyLetter;
}

} // namespace cardeon::recording
