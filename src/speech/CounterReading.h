// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace cardeon::speech {

// How Japanese says a number, alone or with the counter after it, in katakana: the sound changes
// the dictionary leaves out when it reads each piece by itself (三百 サンビャク, not サンヒャク;
// 一本 イッポン, 三階 サンガイ, 一人 ヒトリ, 二日 フツカ).
class CounterReading
{
public:
    // A number said with its counter. Where the two melt into one word (二日 フツカ) the whole
    // reading is in `number` and `counter` is empty.
    struct Counted
    {
        QString number;
        QString counter;
    };

    // Whether the text is a number this class reads: kanji numerals (三百五十, 二〇二六), ASCII
    // digits, or 何 (how many).
    static bool isNumber(QStringView text);
    // Whether the counter's sound changes after a number are known here.
    static bool hasRule(QStringView counter);
    // The number's reading; empty when it is none.
    static QString ofNumber(QStringView number);
    // The number and the counter after it as they are said together. `counterReading` is the
    // dictionary's reading of the counter alone, used for counters without a rule.
    static std::optional<Counted> ofCounted(QStringView number, QStringView counter, QStringView counterReading);
};

} // namespace cardeon::speech
