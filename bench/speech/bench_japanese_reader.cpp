// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of turning a 200-character Japanese phrase into its spoken kana, against the floor of
// encoding the same phrase as UTF-8 (which the conversion must do at least once), in one run.
// Also the one-time cost of loading the dictionary.
#include "speech/JapaneseReader.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Body> double roundMicroseconds(int iterations, Body body)
{
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i)
        body();
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    return took.count() / iterations;
}

} // namespace

int main()
{
    QString phrase;
    const QString sentence = QStringLiteral("日本語を勉強しています。駅はどこですか。東京でラーメンを食べた。");
    while (phrase.size() < 200)
        phrase += sentence;
    phrase.truncate(200);

    cardeon::speech::JapaneseReader reader;
    const auto loadStart = Clock::now();
    const bool available = reader.available();
    const std::chrono::duration<double, std::milli> load = Clock::now() - loadStart;
    if (!available) {
        std::printf("no MeCab dictionary: nothing to measure\n");
        return 1;
    }

    volatile qsizetype sink = 0;
    double floor = 1e300;
    double convert = 1e300;
    for (int r = 0; r < 21; ++r) {
        floor = std::min(floor, roundMicroseconds(2000, [&] { sink = sink + phrase.toUtf8().size(); }));
        convert = std::min(convert, roundMicroseconds(200, [&] { sink = sink + reader.toSpoken(phrase).size(); }));
    }
    std::printf("dictionary load (once)                 %8.2f ms\n", load.count());
    std::printf("floor: UTF-8 encoding of 200 chars     %8.2f us\n", floor);
    std::printf("conversion of 200 chars                %8.2f us   (goal: well under 1000)\n", convert);
    std::printf("ratio conversion / floor               %8.1f\n", convert / floor);
    return 0;
}
