// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "shell/CommandId.h"
#include "shell/SettingsTable.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace cardeon;
using shell::CommandId::LargerText;
using shell::CommandId::NormalText;
using shell::CommandId::SmallerText;

namespace {

const char *const fieldNames[] = { "SubTitleEdit", "FirstEdit", "SecondEdit", "MemoEdit" };

// How many whole lines the field shows from its top, its text being one short line a paragraph.
int wholeLinesShown(QPlainTextEdit *field)
{
    field->setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    field->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    int lines = 0;
    for (QTextBlock block = field->document()->firstBlock(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        const QRect line = field->cursorRect(cursor);
        if (line.top() < 0 || line.bottom() >= field->viewport()->height())
            break;
        ++lines;
    }
    return lines;
}

int pixelSizeOf(const QPlainTextEdit *field) { return QFontInfo(field->font()).pixelSize(); }

} // namespace

// The page fields' text grows only as far as every field still shows two whole lines, at every
// window size, and at the desktop's 200 % scale too (the test also runs with QT_SCALE_FACTOR=2).
class TestLargestZoom : public QObject
{
    Q_OBJECT
private slots:
    void largestZoomShowsTwoLines_data();
    void largestZoomShowsTwoLines();
    void smallerWindowShrinksTheTextAndGivesItBack();
};

void TestLargestZoom::largestZoomShowsTwoLines_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::newRow("smallest window 520 x 520") << QSize(520, 520);
    QTest::newRow("default window 600 x 580") << QSize(600, 580);
    QTest::newRow("800 x 700") << QSize(800, 700);
    QTest::newRow("tall window 900 x 1000") << QSize(900, 1000);
}

void TestLargestZoom::largestZoomShowsTwoLines()
{
    QFETCH(QSize, outer);
    test::MainWindowFixture f;
    QVERIFY(f.start(outer));
    auto *first = f.control<QPlainTextEdit>("FirstEdit");
    const int normal = pixelSizeOf(first);
    for (int press = 0; press < 40; ++press)
        f.window->commands().send(LargerText);
    const int largest = pixelSizeOf(first);
    QVERIFY2(largest > normal, "the text grows at least one step");

    for (const char *name : fieldNames) {
        auto *field = f.control<QPlainTextEdit>(name);
        QVERIFY(field);
        QCOMPARE(pixelSizeOf(field), largest);
        QVERIFY2(wholeLinesShown(field) >= 2,
            qPrintable(QStringLiteral("%1 shows %2 whole lines at %3 px in a viewport %4 px high")
                           .arg(QLatin1String(name))
                           .arg(wholeLinesShown(field))
                           .arg(largest)
                           .arg(field->viewport()->height())));
    }
    // The size kept is the one shown.
    std::int32_t stored = 0;
    QVERIFY(f.settings.store().readDword(shell::setting::textSize, stored));
    QCOMPARE(stored, largest);

    // Smaller and back to normal still work from there.
    f.window->commands().send(SmallerText);
    QVERIFY(pixelSizeOf(first) < largest);
    f.window->commands().send(NormalText);
    QCOMPARE(pixelSizeOf(first), normal);
}

void TestLargestZoom::smallerWindowShrinksTheTextAndGivesItBack()
{
    test::MainWindowFixture f;
    QVERIFY(f.start(QSize(900, 1000)));
    auto *first = f.control<QPlainTextEdit>("FirstEdit");
    for (int press = 0; press < 40; ++press)
        f.window->commands().send(LargerText);
    const int chosen = pixelSizeOf(first);

    // At the smallest window the chosen size no longer fits: the fields show a smaller one.
    f.resizeOuter(QSize(520, 520));
    QTRY_VERIFY(pixelSizeOf(first) < chosen);
    for (const char *name : fieldNames)
        QVERIFY2(wholeLinesShown(f.control<QPlainTextEdit>(name)) >= 2, name);

    // Room again: the chosen size comes back, and the store kept it throughout.
    f.resizeOuter(QSize(900, 1000));
    QTRY_COMPARE(pixelSizeOf(first), chosen);
    std::int32_t stored = 0;
    QVERIFY(f.settings.store().readDword(shell::setting::textSize, stored));
    QCOMPARE(stored, chosen);
}

QTEST_MAIN(TestLargestZoom)
#include "test_largest_zoom.moc"
