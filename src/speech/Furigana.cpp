// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/Furigana.h"
#include "speech/WrittenReading.h"

namespace cardeon::speech {

namespace {

// Splits a word into runs of kanji, kana and other characters, then shares its reading out among
// the kanji runs. Both strings are first turned into hiragana, so a katakana reading matches
// hiragana in the word. A backtracking search pins the reading to the word's own kana, and what
// lies between goes to the kanji. If no split fits, one entry carries the whole reading.
struct Piece
{
    int start = 0;
    int length = 0;
    bool kanji = false;
    bool kana = false;
};

// `width` comes back as 2 for a surrogate pair, so the caller steps over both units; ヶ and ヵ count
// as kanji, which keeps 一ヶ月 in one run.
bool isKanjiAt(QStringView text, qsizetype i, qsizetype &width)
{
    width = 1;
    char32_t c = text.at(i).unicode();
    if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
        c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        width = 2;
    }
    return isKanjiCharacter(c) || c == U'ヶ' || c == U'ヵ';
}

bool isKana(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A1 && u <= 0x30FC && u != 0x30FB);
}

std::vector<Piece> piecesOf(QStringView surface)
{
    std::vector<Piece> out;
    for (qsizetype i = 0; i < surface.size();) {
        qsizetype width = 1;
        const bool kanji = isKanjiAt(surface, i, width);
        const bool kana = !kanji && isKana(surface.at(i));
        // Neighbours of the same class merge, so two kanji pieces never stand side by side and
        // compete for the same kana.
        if (!out.empty() && out.back().kanji == kanji && out.back().kana == kana)
            out.back().length += int(width);
        else
            out.push_back({ int(i), int(width), kanji, kana });
        i += width;
    }
    return out;
}

// Fits the pieces from `index` on to the reading from `at` on: each kana piece must be found as
// it is, each kanji piece takes at least one kana, anything else (digits, letters) none.
bool fit(const std::vector<Piece> &pieces, std::size_t index, const QString &surface, const QString &reading, int at,
    std::vector<int> &taken)
{
    if (index == pieces.size())
        return at == reading.size();
    const Piece &p = pieces[index];
    if (p.kana) {
        // Near the end of the reading mid() gives a shorter view, which then fails the comparison.
        if (QStringView(reading).mid(at, p.length) != QStringView(surface).mid(p.start, p.length))
            return false;
        taken[index] = p.length;
        return fit(pieces, index + 1, surface, reading, at + p.length, taken);
    }
    if (!p.kanji) {
        taken[index] = 0;
        return fit(pieces, index + 1, surface, reading, at, taken);
    }
    // The shortest share is tried first: for 取り扱い (とりあつかい), 扱 fails with あ and あつ, then あつか leaves
    // い to match. Later tries overwrite `taken`, so it holds a valid split only when fit() returns
    // true.
    for (int n = 1; at + n <= reading.size(); ++n) {
        taken[index] = n;
        if (fit(pieces, index + 1, surface, reading, at + n, taken))
            return true;
    }
    return false;
}

} // namespace

// Replaces unit for unit, so positions in the result are also positions in the input.
QString toHiragana(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F4) // not ヵ ヶ, which stand for kanji
            c = QChar(char16_t(c.unicode() - 0x60));
    }
    return out;
}

std::vector<Furigana> furiganaOf(QStringView surfaceText, QStringView readingText, int offset)
{
    const QString surface = toHiragana(surfaceText);
    const QString reading = toHiragana(readingText);
    const std::vector<Piece> pieces = piecesOf(surface);
    std::vector<Furigana> out;
    bool anyKanji = false;
    for (const Piece &p : pieces)
        anyKanji = anyKanji || p.kanji;
    if (!anyKanji || reading.isEmpty())
        return out;
    std::vector<int> taken(pieces.size(), 0);
    // Long words of many pieces are rare; past a few the search is not worth its time.
    if (pieces.size() <= 9 && fit(pieces, 0, surface, reading, 0, taken)) {
        int at = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].kanji)
                out.push_back({ offset + pieces[i].start, pieces[i].length, reading.mid(at, taken[i]) });
            // Kana pieces move `at` on too, past the part of the reading they account for.
            at += taken[i];
        }
        return out;
    }
    // The span also covers kana between the kanji: 取り扱い gets one entry of length 3, without the
    // final い.
    int first = -1;
    int last = 0;
    for (const Piece &p : pieces) {
        if (!p.kanji)
            continue;
        first = first < 0 ? p.start : first;
        last = p.start + p.length;
    }
    out.push_back({ offset + first, last - first, reading });
    return out;
}

} // namespace cardeon::speech
