// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace cardeon::speech {

// A place in a text, in UTF-16 code units.
struct TextSpan
{
    int start = 0;
    int length = 0;

    bool operator==(const TextSpan &) const = default;
};

// The span without the blanks at its ends; empty when nothing else is left.
std::optional<TextSpan> trimmedSpan(const QString &text, TextSpan span);

// The text a synthesizer is given, and for each of its UTF-16 units the span of the text the
// caller wrote that it stands for: a reading of a kanji word points at the word, an inserted
// space at what it separates. Word notices name the caller's text through it.
class SpokenText
{
public:
    // The text as written: each unit stands for itself.
    static SpokenText same(const QString &text, int offset = 0);

    const QString &text() const { return m_text; }
    // Adds units that all stand for the written span.
    void append(QStringView spoken, TextSpan written);
    void append(const SpokenText &other);
    // A stretch of this text, still pointing at the same written text.
    SpokenText mid(int start, int length) const;
    // This text's units pointed through `outer`: when this text was made from outer's spoken
    // text, the result points at what outer's units point at.
    SpokenText through(const SpokenText &outer) const;

    // The written span a stretch of the spoken text stands for; empty when the stretch lies
    // outside the text or holds nothing.
    std::optional<TextSpan> writtenSpan(int spokenStart, int spokenLength) const;
    // The same for a stretch counted in Unicode characters (code points), as espeak-ng counts.
    std::optional<TextSpan> writtenSpanOfCharacters(int characterStart, int characterLength) const;

private:
    QString m_text;
    std::vector<TextSpan> m_written;
};

} // namespace cardeon::speech
