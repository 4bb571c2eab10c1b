// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PhraseTextSize.h"

#include <QTest>

#include <algorithm>

using namespace cardeon;

// The steps the page fields' text size goes through.
class TestPhraseTextSize : public QObject
{
    Q_OBJECT
private slots:
    void textSizeSteps_data();
    void textSizeSteps();
};

void TestPhraseTextSize::textSizeSteps_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");

    QTest::newRow("the window's 11 pixels") << 11 << 12 << 10;
    QTest::newRow("between two steps") << 15 << 16 << 14;
    QTest::newRow("the smallest stays") << 8 << 9 << 8;
    QTest::newRow("the largest stays") << 48 << 48 << 40;
    // Outside the range both directions land on the nearest end, so from 5 even the smaller size
    // is 8.
    QTest::newRow("below the steps") << 5 << 8 << 8;
    QTest::newRow("above the steps") << 60 << 48 << 48;
}

void TestPhraseTextSize::textSizeSteps()
{
    QFETCH(int, pixels);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(deck::PhraseTextSize::larger(pixels), larger);
    QCOMPARE(deck::PhraseTextSize::smaller(pixels), smaller);
    // Zero must come back as zero and not be raised to 8, which keeps it apart from the sizes 8 to
    // 48.
    QCOMPARE(deck::PhraseTextSize::fromStored(0), 0);
    // Other stored sizes are clamped but not moved to a step: 15 stays 15, 5 becomes 8 and 60
    // becomes 48.
    QCOMPARE(deck::PhraseTextSize::fromStored(pixels), std::clamp(pixels, 8, 48));
}

QTEST_GUILESS_MAIN(TestPhraseTextSize)
#include "test_phrase_text_size.moc"
