// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpokenText.h"

#include <algorithm>

namespace cardeon::speech {

// Carries a text to be spoken together with a parallel list of one written span per UTF-16 unit,
// so that a place in the spoken text can be traced back to the caller's text. The building methods
// extend or cut text and list in step, because the lookups use a unit's position as the index into
// the list. Mappings made in stages are chained by looking each span up in the earlier one. Blank
// trimming stands apart, working on a plain text and a span clamped to it.
std::optional<TextSpan> trimmedSpan(const QString &text, TextSpan span)
{
    int start = std::clamp(span.start, 0, int(text.size()));
    int end = std::clamp(span.start + span.length, start, int(text.size()));
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    if (start == end)
        return std::nullopt;
    return TextSpan { start, end - start };
}

SpokenText SpokenText::same(const QString &text, int offset)
{
    SpokenText spoken;
    spoken.m_text = text;
    spoken.m_written.reserve(std::size_t(text.size()));
    for (int i = 0; i < text.size(); ++i)
        spoken.m_written.push_back({ offset + i, 1 });
    return spoken;
}

void SpokenText::append(QStringView spoken, TextSpan written)
{
    m_text += spoken;
    m_written.insert(m_written.end(), std::size_t(spoken.size()), written);
}

void SpokenText::append(const SpokenText &other)
{
    m_text += other.m_text;
    m_written.insert(m_written.end(), other.m_written.begin(), other.m_written.end());
}

SpokenText SpokenText::mid(int start, int length) const
{
    SpokenText out;
    const int from = std::clamp(start, 0, int(m_text.size()));
    // The end is counted from the unclamped start, so start -2 with length 5 yields units 0 to 2,
    // not five units.
    const int to = std::clamp(start + length, from, int(m_text.size()));
    out.m_text = m_text.mid(from, to - from);
    out.m_written.assign(m_written.begin() + from, m_written.begin() + to);
    return out;
}

SpokenText SpokenText::through(const SpokenText &outer) const
{
    SpokenText out;
    out.m_text = m_text;
    out.m_written.reserve(m_written.size());
    for (const TextSpan &span : m_written) {
        // A zero-length span is looked up as one unit, because an empty stretch finds nothing; its
        // length goes back to 0 below. Where outer has no unit there, the span keeps its own start
        // with length 0, so the list stays as long as the text.
        const auto written = outer.writtenSpan(span.start, std::max(1, span.length));
        out.m_written.push_back(
            written ? TextSpan { written->start, span.length > 0 ? written->length : 0 } : TextSpan { span.start, 0 });
    }
    return out;
}

std::optional<TextSpan> SpokenText::writtenSpan(int spokenStart, int spokenLength) const
{
    const int size = int(m_written.size());
    const int from = std::max(0, spokenStart);
    const int to = std::min(size, spokenStart + spokenLength);
    if (from >= to)
        return std::nullopt;
    int start = m_written[std::size_t(from)].start;
    int end = start;
    // Takes the smallest span covering all the units, which may share a span or point out of
    // order: {4, 2}, {4, 2}, {6, 1} give {4, 3}.
    for (int i = from; i < to; ++i) {
        const TextSpan &w = m_written[std::size_t(i)];
        start = std::min(start, w.start);
        end = std::max(end, w.start + w.length);
    }
    return TextSpan { start, end - start };
}

std::optional<TextSpan> SpokenText::writtenSpanOfCharacters(int characterStart, int characterLength) const
{
    // Walk the code points once: a surrogate pair is one character of two units.
    int unit = 0;
    int character = 0;
    const auto advance = [&] {
        if (unit + 1 < m_text.size() && m_text.at(unit).isHighSurrogate() && m_text.at(unit + 1).isLowSurrogate())
            unit += 2;
        else
            ++unit;
        ++character;
    };
    while (character < characterStart && unit < m_text.size())
        advance();
    const int startUnit = unit;
    while (character < characterStart + characterLength && unit < m_text.size())
        advance();
    return writtenSpan(startUnit, unit - startUnit);
}

} // namespace cardeon::speech
