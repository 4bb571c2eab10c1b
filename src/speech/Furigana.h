// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace cardeon::speech {

// The reading shown above one run of kanji, in hiragana: its span in the text, in UTF-16 units.
struct Furigana
{
    int start = 0;
    int length = 0;
    QString reading;

    bool operator==(const Furigana &) const = default;
};

// The readings of a word's kanji runs: the kana the word is written with are found in its reading
// and carry none, so 食べる (たべる) gives た over 食 alone, and 取り扱い (とりあつかい) gives と over
// 取 and あつか over 扱. Where the kana do not fit the reading, the whole reading goes over the
// word's kanji from first to last. `offset` is where the word starts in the text.
std::vector<Furigana> furiganaOf(QStringView surface, QStringView reading, int offset = 0);

QString toHiragana(QStringView text);

} // namespace cardeon::speech
