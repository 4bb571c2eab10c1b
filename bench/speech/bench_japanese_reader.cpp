// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of turning a 200-character Japanese phrase into its spoken kana, against the floor of
// encoding the same phrase as UTF-8 (which the conversion must do at least once), in one run.
// Also the one-time cost of loading the dictionary; the readings and furigana layout of a
// 1,000-byte field; and turning pages of a deck with furigana on against the same turns with it
// off, drawn offscreen.
#include "speech/JapaneseReader.h"
#include "speech/widgets/FuriganaView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The whole loop is timed with a single pair of clock reads, so their own cost is spread over the
// calls; the result is the mean per call, and 2000 calls taking 3000 us give 1.5. The count must
// be above zero, since it divides.
template <typename Body> double roundMicroseconds(int iterations, Body body)
{
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i)
        body();
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    return took.count() / iterations;
}

} // namespace

// A page of the window: its four text fields, each given the page's text and drawn.
struct Page
{
    QString subTitle;
    QString first;
    QString second; // Japanese
    QString memo;
};

// The result is the mean per page, not per round, so the page list must not be empty. Each field
// takes the text at its own index: a list of four gets a whole page, a list of one gets only
// subTitle.
double pageTurnMicroseconds(const std::vector<QPlainTextEdit *> &fields, const std::vector<Page> &pages, int rounds)
{
    return roundMicroseconds(rounds, [&] {
        for (const Page &page : pages) {
            const std::array<const QString *, 4> texts { &page.subTitle, &page.first, &page.second, &page.memo };
            for (std::size_t i = 0; i < fields.size(); ++i) {
                fields[i]->setPlainText(*texts[i]);
                // repaint() draws before it returns. A queued update would wait for an event loop,
                // which does not run here, and the drawing would escape the timing.
                fields[i]->viewport()->repaint();
            }
        }
    }) / double(pages.size());
}

void measureFurigana(cardeon::speech::JapaneseReader &reader, const QString &sentence)
{
    QString field;
    // Stops before the field would pass 1000 bytes: the sentence is 32 characters of three bytes
    // each, so ten copies make 960 bytes. An empty sentence would never end the loop.
    while (field.toUtf8().size() + sentence.toUtf8().size() <= 1000)
        field += sentence;
    QPlainTextEdit edit;
    edit.resize(600, 400);
    edit.show();
    // The callback holds the reader by reference, so the reader has to outlive the view. Being
    // declared after the editor, the view is also destroyed before it.
    cardeon::speech::FuriganaView view(&edit, [&](const QString &text) { return reader.furigana(text); });
    view.setShown(true);
    // Results are added to a volatile so that the compiler cannot drop the work being timed.
    volatile std::size_t sink = 0;
    double layout = 1e300;
    for (int r = 0; r < 21; ++r) {
        // The least of 21 means is kept, as the one least disturbed by other work on the machine;
        // 1e300 is above any real time, so the first round replaces it.
        layout = std::min(layout, roundMicroseconds(20, [&] {
            edit.setPlainText(field);
            sink = sink + view.boxes().size();
        }));
    }
    const std::vector<Page> pages {
        { u"駅"_qs, u"I went to Tokyo station with two friends."_qs, u"私は友達二人と東京駅へ行きました。"_qs,
            u"ふたり"_qs },
        { u"買い物"_qs, u"I bought a ticket for 300 yen."_qs, u"三百円の切符を買いました。"_qs, QString() },
        { u"天気"_qs, u"It will rain tomorrow."_qs, u"明日は 雨[あめ]が降るでしょう。"_qs, u"あめ"_qs },
        { u"勉強"_qs, u"I study Japanese."_qs, u"日本語を勉強しています。"_qs, QString() },
        { u"駅"_qs, u"Where is the station?"_qs, u"駅はどこですか。"_qs, QString() },
    };
    // These three have no furigana view of their own, so the difference between on and off comes
    // from the Japanese field. They are shown because a hidden widget is not repainted.
    std::array<QPlainTextEdit, 3> others;
    for (QPlainTextEdit &other : others) {
        other.resize(600, 120);
        other.show();
    }
    // The order must follow the texts of a page: the editor with the view stands third, where the
    // Japanese text lands.
    const std::vector<QPlainTextEdit *> page { &others[0], &others[1], &edit, &others[2] };
    const std::vector<QPlainTextEdit *> japaneseOnly { &edit };
    std::vector<Page> japanesePages;
    // With a single field only the first text is used, so the Japanese goes into subTitle.
    for (const Page &p : pages)
        japanesePages.push_back({ p.second, {}, {}, {} });
    double off = 1e300;
    double on = 1e300;
    double fieldOff = 1e300;
    double fieldOn = 1e300;
    // Off and on are measured in turn within each round, so a slow spell or a change of processor
    // speed touches both sides of the ratio rather than one.
    for (int r = 0; r < 15; ++r) {
        view.setShown(false);
        off = std::min(off, pageTurnMicroseconds(page, pages, 40));
        fieldOff = std::min(fieldOff, pageTurnMicroseconds(japaneseOnly, japanesePages, 40));
        view.setShown(true);
        on = std::min(on, pageTurnMicroseconds(page, pages, 40));
        fieldOn = std::min(fieldOn, pageTurnMicroseconds(japaneseOnly, japanesePages, 40));
    }
    std::printf("readings + furigana layout, %4lld bytes %8.2f us   (goal: at most 2000)\n",
        static_cast<long long>(field.toUtf8().size()), layout);
    // The reader alone, without any widget, shows how much of a page turn goes to finding
    // readings.
    double readingsOnly = 1e300;
    for (int r = 0; r < 15; ++r) {
        readingsOnly = std::min(readingsOnly, roundMicroseconds(40, [&] {
            for (const Page &each : pages)
                sink = sink + reader.furigana(each.second).size();
        }) / double(pages.size()));
    }
    std::printf("readings of a page alone               %8.2f us\n", readingsOnly);
    std::printf("page turn (4 fields), furigana off     %8.2f us\n", off);
    std::printf("page turn (4 fields), furigana on      %8.2f us\n", on);
    std::printf("ratio on / off                         %8.2f   (goal: at most 1.3)\n", on / off);
    std::printf(
        "the Japanese field alone: off %.2f us, on %.2f us, ratio %.2f\n", fieldOff, fieldOn, fieldOn / fieldOff);
}

// The exit status tells only whether there was a dictionary to measure with; the printed goals do
// not change it.
int main(int argc, char *argv[])
{
    // Has to come before QApplication, which chooses its platform while being constructed. A
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString phrase;
    const QString sentence = QStringLiteral("日本語を勉強しています。駅はどこですか。東京でラーメンを食べた。");
    // Seven copies of the 32-character sentence give 224 characters, which are then cut to exactly
    // 200.
    while (phrase.size() < 200)
        phrase += sentence;
    phrase.truncate(200);

    cardeon::speech::JapaneseReader reader;
    const auto loadStart = Clock::now();
    // The clock runs around this first question to the reader, not around its construction.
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
        // The encoding is far shorter than the conversion, so it gets ten times the calls to rise
        // above the clock's resolution. Both run in each round under like conditions.
        floor = std::min(floor, roundMicroseconds(2000, [&] { sink = sink + phrase.toUtf8().size(); }));
        convert = std::min(convert, roundMicroseconds(200, [&] { sink = sink + reader.toSpoken(phrase).size(); }));
    }
    std::printf("dictionary load (once)                 %8.2f ms\n", load.count());
    std::printf("floor: UTF-8 encoding of 200 chars     %8.2f us\n", floor);
    std::printf("conversion of 200 chars                %8.2f us   (goal: well under 1000)\n", convert);
    std::printf("ratio conversion / floor               %8.1f\n", convert / floor);
    measureFurigana(reader, sentence);
    return 0;
}
