// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/WindowGeometry.h"
#include "support/TestSettings.h"

#include <QTest>

#include <optional>

using namespace cardeon::shell;
using cardeon::test::TestSettings;

// Lets the optional be a column type in the test tables. The macro has to stand outside any
// namespace and before the first use of the type there.
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

// The window's size and place at start, and which sizes the close stores.
class TestWindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    void startSizeFromStore_data();
    void startSizeFromStore();
    void startPosition_data();
    void startPosition();
    void placeOnScreen_data();
    void placeOnScreen();
    void closeStoresSize_data();
    void closeStoresSize();
};

// An empty Side means the value is not written at all, which is a different case from a stored -1,
// though both end in the default for that side.
void TestWindowGeometry::startSizeFromStore_data()
{
    QTest::addColumn<std::optional<std::int32_t>>("width");
    QTest::addColumn<std::optional<std::int32_t>>("height");
    QTest::addColumn<QSize>("expected");
    using Side = std::optional<std::int32_t>;
    QTest::newRow("nothing stored") << Side() << Side() << QSize(600, 580);
    QTest::newRow("300 x 900 is widened") << Side(300) << Side(900) << QSize(520, 900);
    QTest::newRow("width -1 is ignored") << Side(-1) << Side(700) << QSize(600, 700);
    QTest::newRow("height -1 is ignored") << Side(800) << Side(-1) << QSize(800, 580);
    // Only -1 stands for no value. Other small numbers, here -2 and 0, are raised to the minimum
    // of 520.
    QTest::newRow("negative other than -1 is raised") << Side(-2) << Side(0) << QSize(520, 520);
    QTest::newRow("exact minimum") << Side(520) << Side(520) << QSize(520, 520);
    QTest::newRow("only the height stored") << Side() << Side(530) << QSize(600, 530);
    QTest::newRow("largest plausible side kept") << Side(16384) << Side(2160) << QSize(16384, 2160);
    QTest::newRow("absurd width counts as absent") << Side(99999999) << Side(700) << QSize(600, 700);
    // The limit of 16384 is inclusive. One more gives the default 580, not a side cut down to the
    // limit.
    QTest::newRow("absurd height counts as absent") << Side(800) << Side(16385) << QSize(800, 580);
}

void TestWindowGeometry::startSizeFromStore()
{
    QFETCH(std::optional<std::int32_t>, width);
    QFETCH(std::optional<std::int32_t>, height);
    QFETCH(QSize, expected);
    TestSettings settings;
    if (width)
        settings.store().writeDword(QStringLiteral("WinWidth"), *width);
    if (height)
        settings.store().writeDword(QStringLiteral("WinHeight"), *height);
    QCOMPARE(startSize(settings.store()), expected);
}

void TestWindowGeometry::startPosition_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    // Across: 512 - 300 = 212. Down: 384 - 290 = 94, less the 15 pixels upwards, gives 79.
    QTest::newRow("default on 1024 x 768") << QSize(1024, 768) << QSize(600, 580) << QPoint(212, 79);
    QTest::newRow("odd sizes truncate each half") << QSize(1365, 767) << QSize(601, 581) << QPoint(382, 78);
    // The negative top, 300 - 450 - 15 = -165, is kept here; placeOnScreen() is what brings a
    // window back into view.
    QTest::newRow("window taller than the screen") << QSize(800, 600) << QSize(520, 900) << QPoint(140, -165);
}

void TestWindowGeometry::startPosition()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    // The test slot has the same name and hides the free function inside the class, so the call
    // must be qualified.
    QCOMPARE(cardeon::shell::startPosition(screen, window), expected);
}

void TestWindowGeometry::placeOnScreen_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("fits: centred, 15 pixels up")
        << QSize(600, 580) << QRect(0, 0, 1024, 768) << QRect(212, 79, 600, 580);
    QTest::newRow("from a larger screen: the whole available area")
        << QSize(2300, 1450) << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024);
    // Once the height is cut to 600, centring and the 15 pixels give a top of -15, which is moved
    // to 0.
    QTest::newRow("too tall only: full height, centred across")
        << QSize(520, 900) << QRect(0, 0, 800, 600) << QRect(140, 0, 520, 600);
    // Centring gives 32 + 3 - 15 = 20, which would lie under the panel, so the top is held at 32.
    QTest::newRow("panel on top: below it") << QSize(600, 730) << QRect(0, 32, 1024, 736) << QRect(212, 32, 600, 730);
    // The offsets count from the area's own corner: 1920 + 240 = 2160 across and 212 - 15 = 197
    // down.
    QTest::newRow("screen right of another: on it")
        << QSize(800, 600) << QRect(1920, 0, 1280, 1024) << QRect(2160, 197, 800, 600);
    // The available area wins over the 520 minimum that startSize() applies.
    QTest::newRow("screen smaller than the minimum")
        << QSize(520, 520) << QRect(0, 0, 480, 360) << QRect(0, 0, 480, 360);
}

void TestWindowGeometry::placeOnScreen()
{
    QFETCH(QSize, window);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    const QRect placed = cardeon::shell::placeOnScreen(window, available);
    QCOMPARE(placed, expected);
    QVERIFY(available.contains(placed));
}

void TestWindowGeometry::closeStoresSize_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("stored");
    QTest::newRow("700 x 600 on 1024 x 768") << QSize(700, 600) << QSize(1024, 768) << true;
    // The height fails as well: 95 percent of 620 is 589, and 600 is not below it. The rows with a
    // 1000 pixel side test one limit alone.
    QTest::newRow("700 x 600 on 720 x 620: width not below 684") << QSize(700, 600) << QSize(720, 620) << false;
    QTest::newRow("maximised") << QSize(1024, 768) << QSize(1024, 768) << false;
    QTest::newRow("width just below 95 percent") << QSize(683, 600) << QSize(720, 1000) << true;
    QTest::newRow("width at 95 percent") << QSize(684, 600) << QSize(720, 1000) << false;
    // 95 percent of 621 is 589.95, cut to 589. Without the cut, 589 would count as below the limit
    // and be stored.
    QTest::newRow("height at 95 percent, truncated") << QSize(600, 589) << QSize(1000, 621) << false;
    QTest::newRow("height below truncated 95 percent") << QSize(600, 588) << QSize(1000, 621) << true;
}

void TestWindowGeometry::closeStoresSize()
{
    QFETCH(QSize, window);
    QFETCH(QSize, screen);
    QFETCH(bool, stored);
    TestSettings settings;
    // These sides lie above the minimum and match no window in the table, so startSize() returns
    // them unchanged and shows whether the close wrote anything. Storing just one side would give
    // a mixed size and fail too.
    settings.store().writeDword(QStringLiteral("WinWidth"), 555);
    settings.store().writeDword(QStringLiteral("WinHeight"), 544);
    storeSizeOnClose(settings.store(), window, screen);
    QCOMPARE(startSize(settings.store()), stored ? window : QSize(555, 544));
}

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "test_window_geometry.moc"
