// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/TextPieces.h"

#include <algorithm>

namespace cardeon::speech {

namespace {

bool endsSentence(QChar c) { return QStringView(u".!?;\n。！？；").contains(c); }
bool endsClause(QChar c) { return QStringView(u",:、，：・").contains(c); }

// Where a piece that starts at `start` ends: the first position after the best cut within the
// bound, by the order of preference above.
qsizetype cutWithin(QStringView text, qsizetype start, qsizetype bound)
{
    qsizetype clause = 0;
    qsizetype blank = 0;
    for (qsizetype end = bound; end > start; --end) {
        const QChar last = text.at(end - 1);
        // A sentence mark ends one only before a blank or a Japanese text's next sentence.
        const bool atBreak = end == text.size() || text.at(end).isSpace() || last == u'\n' || last.unicode() >= 0x3000;
        if (endsSentence(last) && atBreak)
            return end;
        if (!clause && endsClause(last))
            clause = end;
        if (!blank && last.isSpace())
            blank = end;
    }
    if (clause)
        return clause;
    if (blank)
        return blank;
    return text.at(bound - 1).isHighSurrogate() ? bound - 1 : bound;
}

} // namespace

std::vector<TextSpan> boundedPieces(QStringView text, int maxCharacters)
{
    std::vector<TextSpan> pieces;
    const qsizetype limit = std::max(2, maxCharacters);
    qsizetype start = 0;
    while (text.size() - start > limit) {
        const qsizetype end = cutWithin(text, start, start + limit);
        pieces.push_back({ int(start), int(end - start) });
        start = end;
    }
    if (start < text.size() || pieces.empty())
        pieces.push_back({ int(start), int(text.size() - start) });
    return pieces;
}

} // namespace cardeon::speech
