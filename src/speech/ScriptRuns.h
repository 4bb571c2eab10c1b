// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace cardeon::speech {

// A stretch of a text that one voice says: Japanese (kana, kanji and their punctuation, with the
// digits and signs between them) or the rest (Latin-script words with what lies between them).
struct ScriptRun
{
    int start = 0;
    int length = 0;
    bool japanese = false;
};

// The text cut where Japanese writing meets Latin letters, in order and covering all of it. A
// stretch without Latin letters (digits, signs, blanks) goes with the Japanese next to it, so
// "2駅" stays one Japanese run; a text without Japanese is one run.
std::vector<ScriptRun> scriptRuns(const QString &text);

bool isJapaneseCharacter(char32_t c);

} // namespace cardeon::speech
