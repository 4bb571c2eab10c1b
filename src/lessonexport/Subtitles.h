// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace cardeon::lessonexport {

// One stretch of the lesson's sound with its text, in milliseconds from the start of the file.
struct TimedText
{
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    QString text;
};

// The subtitle files written beside a lesson's sound: every utterance's text while it is heard,
// and the pages as chapters. Texts are made safe for each format (a field may hold line feeds,
// "<" or "-->").
namespace Subtitles {
// WebVTT cues, numbered from 1.
QString webVtt(const std::vector<TimedText> &cues);
// LRC lines for music players: each text at its start, and an empty line where it ends, so a
// pause shows nothing.
QString lrc(const std::vector<TimedText> &cues, const QString &title);
// "00:01:02.345", and LRC's "01:02.34" (minutes go past 99 when they must).
QString vttTime(std::int64_t ms);
QString lrcTime(std::int64_t ms);
} // namespace Subtitles

} // namespace cardeon::lessonexport
