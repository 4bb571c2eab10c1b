// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/TaggedText.h"
#include "speech/MarkupTag.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace cardeon::speech {

namespace {

// The longest break one element can ask for; a longer one is cut to it.
constexpr int LongestBreakMilliseconds = 10000;

// Matches the name case-sensitively and only after white space, so "time" is not found inside a
// longer name. The value comes back as written, with its character references undecoded; a missing
// attribute gives an empty string.
QString attribute(QStringView tag, QStringView name)
{
    const QRegularExpression pattern(
        QStringLiteral("\\s%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)')").arg(QRegularExpression::escape(name.toString())));
    const QRegularExpressionMatch match = pattern.match(tag.toString());
    if (!match.hasMatch())
        return {};
    // Only one of the two groups takes part in a match: 2 for double quotes, 3 for single ones.
    return match.captured(2).isNull() ? match.captured(3) : match.captured(2);
}

// Gives the lower-case name without its namespace prefix: "<x:Break/>" becomes "break". The slash
// of an end tag is skipped, so "<s>" and "</s>" give the same name and the caller has to tell them
// apart.
QString elementName(QStringView tag)
{
    qsizetype i = 1;
    while (i < tag.size() && (tag.at(i) == u'/' || tag.at(i).isSpace()))
        ++i;
    qsizetype end = i;
    while (end < tag.size() && (tag.at(end).isLetterOrNumber() || tag.at(end) == u':' || tag.at(end) == u'-'))
        ++end;
    const QString name = tag.mid(i, end - i).toString().toLower();
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// The character a reference stands for; empty when it is none.
QString decodeReference(QStringView reference)
{
    static constexpr std::array<std::pair<const char16_t *, char16_t>, 5> Named { {
        { u"&lt;", u'<' },
        { u"&gt;", u'>' },
        { u"&amp;", u'&' },
        { u"&quot;", u'"' },
        { u"&apos;", u'\'' },
    } };
    for (const auto &[name, c] : Named) {
        if (reference == QStringView(name))
            return QString(QChar(c));
    }
    // The size test turns away "&#;", which has no digits. For "&#x41;" the two characters from
    // index 3 are read as hexadecimal, giving 65; "&#65;" reads two from index 2 as decimal.
    if (reference.size() > 3 && reference.startsWith(u"&#") && reference.endsWith(u';')) {
        const bool hex = reference.at(2) == u'x' || reference.at(2) == u'X';
        bool ok = false;
        const uint code = reference.mid(hex ? 3 : 2, reference.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogate halves and values past the Unicode range count as no reference, so the
        // caller keeps the ampersand as plain text.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    return {};
}

} // namespace

int breakMillisecondsOf(QStringView tag)
{
    const QString time = attribute(tag, u"time").trimmed();
    static const QRegularExpression timePattern(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*(ms|s)$"));
    if (const QRegularExpressionMatch m = timePattern.match(time); m.hasMatch()) {
        const double value = m.captured(1).toDouble() * (m.captured(2) == u"s" ? 1000.0 : 1.0);
        // The cut is made while the value is still a double, so a huge number cannot overflow the
        // int. "0.3s" gives 300 and "20s" gives 10000.
        return int(std::min<double>(value, LongestBreakMilliseconds));
    }
    static constexpr std::array<std::pair<const char16_t *, int>, 6> Strengths { {
        { u"none", 0 },
        { u"x-weak", 100 },
        { u"weak", 250 },
        { u"medium", 500 },
        { u"strong", 800 },
        { u"x-strong", 1200 },
    } };
    // Reached also when a time is present but does not fit the pattern, such as one without a
    // unit.
    const QString strength = attribute(tag, u"strength").trimmed();
    for (const auto &[name, milliseconds] : Strengths) {
        if (strength == QStringView(name))
            return milliseconds;
    }
    return 500;
}

std::vector<TaggedPiece> readTaggedText(const QString &ssml)
{
    std::vector<TaggedPiece> pieces;
    // Gives the piece that text goes into, opening a new one at the start and after a break, so
    // that neighbouring runs of text share one piece. The reference holds only until the next
    // piece is added.
    const auto text = [&]() -> SpokenText & {
        if (pieces.empty() || pieces.back().breakMilliseconds > 0)
            pieces.push_back({});
        return pieces.back().text;
    };
    const int n = int(ssml.size());
    int i = 0;
    while (i < n) {
        const QStringView rest = QStringView(ssml).mid(i);
        // Comments and CDATA must be tested before the plain "<", which would otherwise take them
        // for elements. Either one left unclosed runs to the end of the text.
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = ssml.indexOf(QStringLiteral("-->"), i);
            i = end < 0 ? n : int(end) + 3;
        } else if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype end = ssml.indexOf(QStringLiteral("]]>"), i);
            const int stop = end < 0 ? n : int(end);
            // The opening mark is 9 units long; the same 9 in the offset keeps the spans pointing
            // into the tagged text.
            text().append(SpokenText::same(ssml.mid(i + 9, stop - i - 9), i + 9));
            i = end < 0 ? n : stop + 3;
        } else if (rest.startsWith(u'<')) {
            const int stop = int(markupTagEnd(ssml, i));
            const QStringView tag = QStringView(ssml).mid(i, stop - i);
            if (elementName(tag) == u"break" && !tag.startsWith(u"</")) {
                // A piece with 0 milliseconds counts as text, so a break of no length adds no
                // piece.
                if (const int ms = breakMillisecondsOf(tag); ms > 0)
                    pieces.push_back({ {}, ms });
            } else {
                // An element's edge separates words ("<s>one</s><s>two</s>").
                text().append(u" ", { i, 0 });
            }
            i = stop;
        } else if (rest.startsWith(u'&')) {
            const qsizetype semicolon = ssml.indexOf(u';', i);
            // With no semicolon within 12 units the ampersand stands alone, which saves ordinary
            // text from being searched as a reference.
            const int stop = semicolon < 0 || semicolon - i > 12 ? i + 1 : int(semicolon) + 1;
            const QString decoded = decodeReference(QStringView(ssml).mid(i, stop - i));
            // Every unit of a decoded character points at the whole reference: "&amp;" at 4 adds
            // one unit with span {4, 5}. An unknown reference adds just its ampersand, and the
            // rest is read as ordinary text.
            text().append(decoded.isEmpty() ? QStringView(ssml).mid(i, 1) : QStringView(decoded),
                { i, decoded.isEmpty() ? 1 : stop - i });
            i = decoded.isEmpty() ? i + 1 : stop;
        } else {
            int j = i;
            // The first unit here is neither "<" nor "&", so the run holds at least one unit and
            // the outer loop moves on.
            while (j < n && ssml.at(j) != u'<' && ssml.at(j) != u'&')
                ++j;
            text().append(SpokenText::same(ssml.mid(i, j - i), i));
            i = j;
        }
    }
    return pieces;
}

} // namespace cardeon::speech
