// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace cardeon::speech {

// A reading the deck writes itself after a run of kanji, in the widely used form "漢字[かんじ]"
// (with a space or the line start before the kanji). The kanji are shown with the reading above
// them, the brackets (and that space) are not shown, and the reading is what is spoken.
struct WrittenReading
{
    int start = 0; // the kanji run
    int length = 0;
    int hiddenStart = 0; // the space before the kanji, if any, else the same as start
    int markupEnd = 0; // just after the closing bracket
    QString reading;

    bool operator==(const WrittenReading &) const = default;
};

// The written readings of a text, in order. A bracket after no kanji, or holding anything but
// kana, is text of its own and stays as it is.
std::vector<WrittenReading> writtenReadings(QStringView text);

// The text without the written readings' markup (what the field shows), and where each shown
// unit was in the text.
struct ShownText
{
    QString text;
    std::vector<int> written; // one for each unit of text, and one for its end
};
ShownText withoutWrittenReadings(QStringView text, const std::vector<WrittenReading> &readings);

// The text with each given reading written after its kanji as the deck would write it
// (漢字[かんじ]), so it is spoken and shown as a written reading is. A reading whose span is not a
// run of kanji of the text, or that already has one written, is left out.
struct GivenReading
{
    int start = 0;
    QString surface;
    QString reading;
};
QString withGivenReadings(const QString &text, const std::vector<GivenReading> &readings);

bool isKanjiCharacter(char32_t c);

} // namespace cardeon::speech
