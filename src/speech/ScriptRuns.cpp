// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/ScriptRuns.h"

#include <algorithm>

namespace cardeon::speech {

bool isJapaneseCharacter(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) // punctuation, hiragana, katakana
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0x20000 && c <= 0x2FFFF) // kanji
        || (c >= 0xFF00 && c <= 0xFFEF); // full-width forms and half-width katakana
}

std::vector<ScriptRun> scriptRuns(const QString &text)
{
    // First the raw stretches: Japanese or not, the latter marked when it holds a letter.
    struct Stretch
    {
        ScriptRun run;
        bool letters = false;
    };
    std::vector<Stretch> stretches;
    for (int i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const int width = c > 0xFFFF ? 2 : 1;
        const bool japanese = isJapaneseCharacter(c);
        if (stretches.empty() || stretches.back().run.japanese != japanese)
            stretches.push_back({ { i, 0, japanese }, false });
        stretches.back().run.length += width;
        stretches.back().letters = stretches.back().letters || (!japanese && QChar::isLetter(c));
        i += width;
    }
    const bool anyJapanese
        = std::any_of(stretches.begin(), stretches.end(), [](const Stretch &s) { return s.run.japanese; });
    if (!anyJapanese)
        return text.isEmpty() ? std::vector<ScriptRun> {} : std::vector<ScriptRun> { { 0, int(text.size()), false } };
    // Then the stretches without letters join the Japanese, and neighbours of a kind merge.
    std::vector<ScriptRun> runs;
    for (Stretch s : stretches) {
        if (!s.run.japanese && !s.letters)
            s.run.japanese = true;
        if (!runs.empty() && runs.back().japanese == s.run.japanese)
            runs.back().length += s.run.length;
        else
            runs.push_back(s.run);
    }
    return runs;
}

} // namespace cardeon::speech
