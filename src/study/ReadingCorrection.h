// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace cardeon::study {

// A reading the learner gave a word of a page's field in place of the dictionary's: the word is
// known by where it starts in the field's text and by how it is written, so an edit of the text
// that moves or changes it leaves the correction unused rather than on another word.
struct ReadingCorrection
{
    int field = 0; // 2: 1st Language, 3: 2nd Language
    int start = 0; // in UTF-16 units of the field's text
    QString surface;
    QString reading; // kana

    bool operator==(const ReadingCorrection &) const = default;
};

} // namespace cardeon::study
