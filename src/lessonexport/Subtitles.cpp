// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/Subtitles.h"

#include <QStringList>

namespace cardeon::lessonexport {

namespace {

// A cue's text: no empty lines (they would end the cue), no "-->", and the markup characters
// written as entities.
QString vttText(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString kept = line.trimmed();
        // Lines holding only white space are dropped too, so a text made of nothing else comes
        // back empty and webVtt() skips its cue.
        if (kept.isEmpty())
            continue;
        // The ampersand goes first, or the entities made for the other two would be escaped again.
        // Replacing ">" also breaks up any "-->".
        kept.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        lines.append(kept);
    }
    return lines.join(QLatin1Char('\n'));
}

// One LRC line holds one line of text.
QString lrcText(const QString &text) { return text.simplified(); }

// Two is a minimum width: 7 gives "07", and 125 stays "125".
QString twoDigits(std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

QString Subtitles::vttTime(std::int64_t ms)
{
    ms = std::max<std::int64_t>(ms, 0);
    // For example, 3,723,045 ms gives "01:02:03.045".
    return QStringLiteral("%1:%2:%3.%4")
        .arg(twoDigits(ms / 3'600'000), twoDigits(ms / 60'000 % 60), twoDigits(ms / 1000 % 60))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString Subtitles::lrcTime(std::int64_t ms)
{
    ms = std::max<std::int64_t>(ms, 0);
    // Hours are carried in the minutes and the last digit is cut off, not rounded: 3,723,045 ms
    // gives "62:03.04".
    return QStringLiteral("%1:%2.%3").arg(twoDigits(ms / 60'000), twoDigits(ms / 1000 % 60), twoDigits(ms / 10 % 100));
}

QString Subtitles::webVtt(const std::vector<TimedText> &cues)
{
    QString out = QStringLiteral("WEBVTT\n");
    int number = 0;
    for (const TimedText &cue : cues) {
        const QString text = vttText(cue.text);
        // Skipped before the number is raised, so the cues written stay numbered without gaps.
        if (text.isEmpty() || cue.endMs <= cue.startMs)
            continue;
        // One arg() call fills all four places in a single pass, so a "%1" within the cue's text
        // is left as it is.
        out += QStringLiteral("\n%1\n%2 --> %3\n%4\n")
                   .arg(QString::number(++number), vttTime(cue.startMs), vttTime(cue.endMs), text);
    }
    return out;
}

QString Subtitles::lrc(const std::vector<TimedText> &cues, const QString &title)
{
    QString out;
    if (!lrcText(title).isEmpty())
        out += QStringLiteral("[ti:%1]\n").arg(lrcText(title));
    out += QStringLiteral("[re:cardeon]\n");
    for (const TimedText &cue : cues) {
        const QString text = lrcText(cue.text);
        // A cue of no length is left out, as its text and its clearing line would share one time.
        if (text.isEmpty() || cue.endMs <= cue.startMs)
            continue;
        out += QStringLiteral("[%1]%2\n[%3]\n").arg(lrcTime(cue.startMs), text, lrcTime(cue.endMs));
    }
    return out;
}

} // namespace cardeon::lessonexport
