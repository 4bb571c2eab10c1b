// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/LessonPlan.h"
#include "lessonexport/SoundFormat.h"
#include "lessonexport/Subtitles.h"

#include <QTest>

#include <algorithm>

using namespace cardeon::lessonexport;
using cardeon::lesson::LessonOrder;

// Lets QTest::addColumn and QFETCH carry the enum as a column of spanOfRange.
Q_DECLARE_METATYPE(PageRangeKind)

// What a lesson written to a file takes from the deck, in what order, and how its texts and times
// are written in the subtitle formats.
class TestLessonPlan : public QObject
{
    Q_OBJECT
private slots:
    void spanOfRange_data()
    {
        QTest::addColumn<PageRangeKind>("kind");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        // Ten pages; Titles change at pages 0, 4 and 7.
        QTest::newRow("whole deck from the middle") << PageRangeKind::WholeDeck << 5 << 0 << 0 << 10;
        // Page 2 lies in the run that starts at 0 and ends before the next start at 4, so it
        // covers pages 0 to 3.
        QTest::newRow("run of the first Title") << PageRangeKind::TitleRun << 2 << 0 << 0 << 4;
        QTest::newRow("run starting at the current page") << PageRangeKind::TitleRun << 4 << 0 << 4 << 3;
        // No start follows 7, so the run is closed by the deck's ten pages: 10 - 7 = 3.
        QTest::newRow("last run ends with the deck") << PageRangeKind::TitleRun << 9 << 0 << 7 << 3;
        QTest::newRow("pages from the current one") << PageRangeKind::PagesFromCurrent << 3 << 4 << 3 << 4;
        // Fifty pages are wanted from page 8, but only 8 and 9 exist, so the count is cut to 2.
        QTest::newRow("more pages than are left") << PageRangeKind::PagesFromCurrent << 8 << 50 << 8 << 2;
        // Zero wanted pages give an empty span that still starts at the current page; zero does
        // not mean all of them.
        QTest::newRow("no pages wanted") << PageRangeKind::PagesFromCurrent << 1 << 0 << 1 << 0;
    }

    void spanOfRange()
    {
        QFETCH(PageRangeKind, kind);
        QFETCH(int, current);
        QFETCH(int, wanted);
        QFETCH(int, first);
        QFETCH(int, count);
        // The wanted count matters only for PagesFromCurrent. The other rows pass 0 and still
        // expect a full span.
        const PageSpan span = pageSpan(kind, current, 10, { 0, 4, 7 }, wanted);
        QCOMPARE(span.first, first);
        QCOMPARE(span.count, count);
    }

    // Only the count is checked, for each kind of range. With no pages it must be 0 even though
    // five are wanted and the list of starts holds page 0.
    void emptyDeckHasNoSpan()
    {
        for (const PageRangeKind kind :
            { PageRangeKind::WholeDeck, PageRangeKind::TitleRun, PageRangeKind::PagesFromCurrent })
            QCOMPARE(pageSpan(kind, 0, 0, { 0 }, 5).count, 0);
    }

    void pageOrderRepeatsEachPageInARow()
    {
        QCOMPARE(lessonPlaylist(3, LessonOrder::PageOrder, 2, 7), (std::vector<int> { 0, 0, 1, 1, 2, 2 }));
        // A repeat count of 0 plays each page once, as 1 would, so it does not produce an empty
        // lesson.
        QCOMPARE(lessonPlaylist(2, LessonOrder::PageOrder, 0, 7), (std::vector<int> { 0, 1 }));
    }

    void randomOrderDoesEveryPageOnce()
    {
        const std::vector<int> playlist = lessonPlaylist(50, LessonOrder::Random, 2, 12345);
        QCOMPARE(playlist.size(), std::size_t(100));
        // The order is shuffled by page, not by entry: the two repeats of a page stay next to each
        // other.
        for (std::size_t i = 0; i < playlist.size(); i += 2)
            QCOMPARE(playlist[i], playlist[i + 1]);
        std::vector<int> sorted = playlist;
        std::sort(sorted.begin(), sorted.end());
        // After sorting, two entries for each page put page 3 at indexes 6 and 7. With the size of
        // 100 and the equal pairs checked above, this shows that no page is missing or done more
        // often than another.
        for (int page = 0; page < 50; ++page)
            QCOMPARE(sorted[std::size_t(2 * page)], page);
        QVERIFY(playlist != lessonPlaylist(50, LessonOrder::PageOrder, 2, 12345));
        // The same seed gives the same order again, which lets a random lesson be reproduced. The
        // check before it only shows that the order is not that of the pages.
        QCOMPARE(playlist, lessonPlaylist(50, LessonOrder::Random, 2, 12345));
    }

    void subtitleTimes_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("vtt");
        QTest::addColumn<QString>("lrc");
        // The cast makes the value the exact type of the column, which QTest requires of row data;
        // a plain 0 would be an int.
        QTest::newRow("start") << qint64(0) << "00:00:00.000"
                               << "00:00.00";
        // 61,234 ms is 1 min 1.234 s. WebVTT keeps the milliseconds, while LRC has hundredths and
        // drops the last digit, giving .23.
        QTest::newRow("seconds and milliseconds") << qint64(61'234) << "00:01:01.234"
                                                  << "01:01.23";
        // LRC times have no hours, so the minutes run on: 1 h 2 min becomes 62.
        QTest::newRow("past an hour") << qint64(3'723'450) << "01:02:03.450"
                                      << "62:03.45";
        // 6,005 s is 100 min 5 s, so the minutes in LRC grow to three digits and are neither cut
        // nor wrapped.
        QTest::newRow("past a hundred minutes") << qint64(6'005'000) << "01:40:05.000"
                                                << "100:05.00";
    }

    void subtitleTimes()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, vtt);
        QFETCH(QString, lrc);
        QCOMPARE(Subtitles::vttTime(ms), vtt);
        QCOMPARE(Subtitles::lrcTime(ms), lrc);
    }

    void subtitleTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vttCue");
        QTest::addColumn<QString>("lrcLine");
        QTest::newRow("plain") << "Good morning"
                               << "Good morning"
                               << "Good morning";
        // WebVTT reads these characters as markup and needs them escaped; LRC is plain text and
        // keeps them.
        QTest::newRow("markup characters") << "a < b & c > d"
                                           << "a &lt; b &amp; c &gt; d"
                                           << "a < b & c > d";
        QTest::newRow("arrow that would end the timing line") << "x --> y"
                                                              << "x --&gt; y"
                                                              << "x --> y";
        // An empty line ends a cue in WebVTT, so it is dropped and the rest of the text stays in
        // the cue. An LRC entry is a single line, so there the parts are joined with one space.
        // The space before the second part is trimmed in both.
        QTest::newRow("empty line inside a field") << "first\n\n second"
                                                   << "first\nsecond"
                                                   << "first second";
    }

    void subtitleTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, vttCue);
        QFETCH(QString, lrcLine);
        const std::vector<TimedText> cues { { 1000, 2500, text } };
        QCOMPARE(
            Subtitles::webVtt(cues), QStringLiteral("WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.500\n%1\n").arg(vttCue));
        // The end of a cue becomes a time with no text after it, since an LRC line carries only a
        // start; without it the text would stay up through the pause.
        QCOMPARE(Subtitles::lrc(cues, QStringLiteral("deck")),
            QStringLiteral("[ti:deck]\n[re:cardeon]\n[00:01.00]%1\n[00:02.50]\n").arg(lrcLine));
    }

    void emptyTextsMakeNoCue()
    {
        const std::vector<TimedText> cues { { 0, 100, QStringLiteral(" \n ") }, { 200, 300, QStringLiteral("b") } };
        // The first text is only white space and is left out. Numbering counts the cues written
        // and not the texts given, so the second text becomes cue 1.
        QCOMPARE(Subtitles::webVtt(cues), QStringLiteral("WEBVTT\n\n1\n00:00:00.200 --> 00:00:00.300\nb\n"));
    }

    void formatSuffixes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ending added") << "/tmp/lesson"
                                      << "opus"
                                      << "/tmp/lesson.opus";
        QTest::newRow("ending replaced") << "/tmp/lesson.opus"
                                         << "mp3"
                                         << "/tmp/lesson.mp3";
        // Only the last ending is exchanged; the dot inside the name does not cut it short.
        QTest::newRow("other dots kept") << "/tmp/my.lesson.wav"
                                         << "flac"
                                         << "/tmp/my.lesson.flac";
        // The old ending is recognised whatever its case and replaced by the lower-case one, so
        // the result is not A.WAV.wav.
        QTest::newRow("upper-case ending") << "/tmp/A.WAV"
                                           << "wav"
                                           << "/tmp/A.wav";
    }

    void formatSuffixes()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto format = soundFormatFromKey(key);
        // The key may name no format, so the result is checked before it is dereferenced below.
        QVERIFY(format);
        QCOMPARE(withFormatSuffix(path, *format), expected);
    }
};

QTEST_GUILESS_MAIN(TestLessonPlan)
#include "test_lesson_plan.moc"
