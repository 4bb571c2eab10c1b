// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/WrittenReading.h"

#include <algorithm>

namespace cardeon::speech {

namespace {

// The middle dot U+30FB lies between the accepted ranges, so a bracket holding one is no reading
// and stays as text.
bool isReadingKana(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC || u == 0x309D || u == 0x309E;
}

bool isBlank(QChar c) { return c == u' ' || c == QChar(0x3000); }

// The start of the kanji run that ends just before `end`, or `end` when there is none.
qsizetype kanjiRunStart(QStringView text, qsizetype end)
{
    qsizetype i = end;
    while (i > 0) {
        char32_t c = text.at(i - 1).unicode();
        qsizetype width = 1;
        // A surrogate pair is stepped over as one character, so the run never starts in the middle
        // of one.
        if (text.at(i - 1).isLowSurrogate() && i > 1 && text.at(i - 2).isHighSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i - 2), text.at(i - 1));
            width = 2;
        }
        // The small ヶ and ヵ are no kanji by isKanjiCharacter but continue a run, so 一ヶ月 counts as
        // one.
        if (!isKanjiCharacter(c) && c != U'ヶ' && c != U'ヵ')
            break;
        i -= width;
    }
    return i;
}

} // namespace

bool isKanjiCharacter(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0x20000 && c <= 0x2FFFF) || c == 0x3005 || c == 0x3006 || c == 0x3007;
}

std::vector<WrittenReading> writtenReadings(QStringView text)
{
    std::vector<WrittenReading> out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        // Moving past the bracket before any check lets each continue below make progress, and a
        // second bracket right after a rejected one is still tried.
        from = open + 1;
        qsizetype close = open + 1;
        while (close < text.size() && isReadingKana(text.at(close)))
            ++close;
        if (close == open + 1 || close >= text.size() || text.at(close) != u']')
            continue;
        const qsizetype start = kanjiRunStart(text, open);
        const qsizetype earliest = out.empty() ? 0 : out.back().markupEnd;
        if (start == open || start < earliest)
            continue;
        WrittenReading r;
        r.start = int(start);
        r.length = int(open - start);
        // In "私 漢字[かんじ]" the run starts at 2 with length 2, hiddenStart is 1 and markupEnd is 9. A
        // run at the very start of the text, or right behind the previous markup, has no blank to
        // hide.
        r.hiddenStart = start > earliest && isBlank(text.at(start - 1)) ? int(start - 1) : int(start);
        r.markupEnd = int(close + 1);
        r.reading = text.mid(open + 1, close - open - 1).toString();
        out.push_back(r);
        from = close + 1;
    }
    return out;
}

QString withGivenReadings(const QString &text, const std::vector<GivenReading> &readings)
{
    std::vector<GivenReading> sorted = readings;
    // Last start first: an insertion then leaves the earlier positions valid in out, while the
    // checks keep reading the unchanged text.
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.start > b.start; });
    QString out = text;
    for (const GivenReading &r : sorted) {
        const qsizetype end = r.start + r.surface.size();
        // The surface must begin where its kanji run does, or the bracket would later be read as
        // belonging to the longer run: 字 at 1 in 漢字 is skipped.
        if (r.start < 0 || end > text.size() || r.surface.isEmpty() || r.reading.isEmpty()
            || QStringView(text).mid(r.start, r.surface.size()) != r.surface || kanjiRunStart(text, end) != r.start
            || (end < text.size() && text.at(end) == u'['))
            continue;
        out.insert(end, u'[' + r.reading + u']');
    }
    return out;
}

ShownText withoutWrittenReadings(QStringView text, const std::vector<WrittenReading> &readings)
{
    ShownText out;
    out.text.reserve(text.size());
    out.written.reserve(std::size_t(text.size()) + 1);
    qsizetype at = 0;
    const auto keep = [&](qsizetype end) {
        for (; at < end; ++at) {
            out.text.append(text.at(at));
            out.written.push_back(int(at));
        }
    };
    // Needs the readings in order and without overlap, as writtenReadings gives them, because at
    // only moves forward. "私 漢字[かんじ]" becomes 私漢字 with written 0, 2, 3, 9.
    for (const WrittenReading &r : readings) {
        keep(r.hiddenStart);
        at = r.start;
        keep(r.start + r.length);
        at = r.markupEnd;
    }
    keep(text.size());
    out.written.push_back(int(text.size()));
    return out;
}

} // namespace cardeon::speech
