// SPDX-License-Identifier: GPL-3.0-or-later

#include "MouthTestFormat.h"

#include "mouth/MouthParameters.h"
#include "mouth/OutlineOps.h"

#include <QTest>

using namespace cardeon::mouth;
using namespace cardeon::mouth::testing;

// Checks the arithmetic beneath the mouth outlines with exact expected numbers. MouthParameters
// first turns a rectangle and a gender into fixed measures, then a record of eight bytes into the
// current shape, and has to be called in that order. The curve tests feed control points to
// subdivideCurve() and half outlines to mirrorAboutCenter(), both of which append to a PointList
// of fixed capacity. Most rows pin down how fractions are dropped, since one pixel of rounding
// would move the drawn mouth.
class TestMouthModel : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void shape_data();
    void shape();
    void subdivision_data();
    void subdivision();
    void mirror_data();
    void mirror();
    void pointListNeverGrowsPastItsBuffer();
};

void TestMouthModel::geometry_data()
{
    QTest::addColumn<QList<int>>("rect");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QList<int>>("expected"); // centre, lip line, max half, rest half, max opening,
                                              // upper lip, lower lip, upper teeth, lower teeth
    const QList<int> window { -5, 0, 80, 50 };
    // The rectangle is left, top, right, bottom: the centre is (-5 + 80) / 2 = 37.5, cut to 37,
    // and the largest half width is 0.45 * 85 = 38.25, cut to 38.
    QTest::newRow("window rect, female") << window << false << QList<int> { 37, 16, 38, 25, 25, 7, 9, 6, 4 };
    // Only the two lip thicknesses change, from 7 and 9 to 5 and 6.
    QTest::newRow("window rect, male: thinner lips") << window << true << QList<int> { 37, 16, 38, 25, 25, 5, 6, 6, 4 };
    // The float nearest to 0.45 lies just below it, so 100 times it is about 44.9999988 and is cut
    // to 44. A double constant, or a product rounded back to float, would give 45.
    QTest::newRow("width 100: single-precision 0.45 gives 44")
        << QList<int> { 0, 0, 100, 60 } << false << QList<int> { 50, 20, 44, 29, 29, 8, 11, 7, 5 };
    // The centre is -31 / 2 = -15.5 and becomes -15; the lip line, a third of the way down, is -11
    // + 31 / 3 = -0.67 and becomes 0. Rounding down would give -16 and -1.
    QTest::newRow("negative centre and lip line truncate toward zero")
        << QList<int> { -31, -11, 0, 20 } << true << QList<int> { -15, 0, 13, 8, 8, 1, 2, 2, 1 };
}

void TestMouthModel::geometry()
{
    QFETCH(QList<int>, rect);
    QFETCH(bool, male);
    QFETCH(QList<int>, expected);
    MouthParameters p;
    p.computeGeometry({ rect[0], rect[1], rect[2], rect[3] }, male);
    // Compared by position, so the order must be that of the "expected" column.
    const QList<int> actual { p.centerX, p.lipLineY, p.maxHalfWidth, p.restHalfWidth, p.maxOpening, p.upperLipThickness,
        p.lowerLipThickness, p.upperTeethHeight, p.lowerTeethHeight };
    QCOMPARE(actual, expected);
}

void TestMouthModel::shape_data()
{
    QTest::addColumn<QList<int>>("record");
    QTest::addColumn<QList<int>>("expected"); // half width, opening, corner, upper reveal, lower reveal
    QTest::addColumn<double>("tension");
    QTest::addColumn<double>("lift");
    QTest::addColumn<double>("drop");

    // Tension is its byte divided by 255, whereas the tongue is measured from 128 in steps of
    // 1/128.
    const double half = 128.0 / 255.0;
    // Width byte 192 widens the resting 25 towards 38: 25 + 13 * 192 / 256 = 34.75, cut to 34.
    // Tongue byte 0 is the full drop, (128 - 0) / 128 = 1.
    QTest::newRow("starting record") << QList<int> { 0, 192, 128, 0, 0, 0, 0, 0 } << QList<int> { 34, 0, 0, 0, 0 }
                                     << 0.0 << 0.0 << 1.0;
    // A positive corner offset points down, as y does in the picture.
    QTest::newRow("all zero: corners one pixel down")
        << QList<int> { 0, 0, 0, 0, 0, 0, 0, 0 } << QList<int> { 25, 0, 1, 0, 0 } << 0.0 << 0.0 << 1.0;
    // Even the top byte stays short of the maximum: 25 + 13 * 255 / 256 = 37.95 gives 37, and an
    // opening of 25 * 255 / 256 = 24.9 gives 24. The lift ends at 127 / 128 = 0.9921875.
    QTest::newRow("all 255: half width 37, never 38") << QList<int> { 255, 255, 255, 255, 255, 255, 255, 255 }
                                                      << QList<int> { 37, 24, -3, 5, 3 } << 1.0 << 0.9921875 << 0.0;
    QTest::newRow("upturn 0 on width 34")
        << QList<int> { 0, 192, 0, 0, 0, 0, 0, 0 } << QList<int> { 34, 0, 1, 0, 0 } << 0.0 << 0.0 << 1.0;
    QTest::newRow("upturn 255 on width 34")
        << QList<int> { 0, 192, 255, 0, 0, 0, 0, 0 } << QList<int> { 34, 0, -3, 0, 0 } << 0.0 << 0.0 << 1.0;
    QTest::newRow("upturn 100: small downturn truncates to 0")
        << QList<int> { 0, 192, 100, 0, 0, 0, 0, 0 } << QList<int> { 34, 0, 0, 0, 0 } << 0.0 << 0.0 << 1.0;
    QTest::newRow("jaw open has no effect")
        << QList<int> { 0, 192, 128, 255, 0, 0, 0, 0 } << QList<int> { 34, 0, 0, 0, 0 } << 0.0 << 0.0 << 1.0;
    QTest::newRow("tongue at 128: neither lift nor drop")
        << QList<int> { 0, 192, 128, 0, 0, 0, 128, 0 } << QList<int> { 34, 0, 0, 0, 0 } << 0.0 << 0.0 << 0.0;
    // The opening is 25 * 160 / 256 = 15.6, cut to 15, and the lift (200 - 128) / 128 = 0.5625.
    QTest::newRow("open, lifted tongue") << QList<int> { 160, 128, 160, 0, 128, 128, 200, 0 }
                                         << QList<int> { 31, 15, 0, 3, 2 } << 0.0 << 0.5625 << 0.0;
    // Tongue byte 60 lies below the middle, so there is drop and no lift: (128 - 60) / 128 =
    // 0.53125.
    QTest::newRow("open, raised corners, half tension") << QList<int> { 160, 128, 220, 0, 128, 128, 60, 128 }
                                                        << QList<int> { 31, 15, -2, 3, 2 } << half << 0.0 << 0.53125;
}

void TestMouthModel::shape()
{
    QFETCH(QList<int>, record);
    QFETCH(QList<int>, expected);
    QFETCH(double, tension);
    QFETCH(double, lift);
    QFETCH(double, drop);
    // The same values are expected for both genders, as lip thickness plays no part in them.
    for (bool male : { false, true }) {
        MouthParameters p;
        p.computeGeometry(MouthDrawingRect, male);
        p.applyRecord(recordFrom(record));
        const QList<int> actual { p.halfWidth, p.opening, p.cornerOffset, p.upperTeethReveal, p.lowerTeethReveal };
        QCOMPARE(actual, expected);
        // QCOMPARE lets two doubles differ slightly; comparing them as text of 17 digits does not.
        QCOMPARE(exact(p.lipTension), exact(tension));
        QCOMPARE(exact(p.tongueLift), exact(lift));
        QCOMPARE(exact(p.tongueDrop), exact(drop));
    }
}

void TestMouthModel::subdivision_data()
{
    QTest::addColumn<QString>("controls");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("expected");

    const QString square = QStringLiteral("(0,0) (0,8) (8,8) (8,0)");
    // The curve's end point is left out, so that a curve following on can begin with it without a
    // duplicate.
    QTest::newRow("depth 0: first three control points") << square << 0 << QStringLiteral("(0,0) (0,8) (8,8)");
    // The split point is (4,8), halfway between P1 and P2, not the (4,6) of a true Bézier split.
    // The inner controls (2,8) and (6,8) lie halfway from it to P1 and P2.
    QTest::newRow("depth 1: split at midpoint of P1 and P2")
        << square << 1 << QStringLiteral("(0,0) (0,4) (2,8) (4,8) (6,8) (8,4)");
    // P0 and P1 meet at (-1.5,-1.5), which becomes (-1,-1); rounding down would give (-2,-2).
    QTest::newRow("negative midpoints truncate toward zero") << QStringLiteral(
        "(-3,0) (0,-3) (0,0) (0,0)") << 1 << QStringLiteral("(-3,0) (-1,-1) (0,-2) (0,-1) (0,0) (0,0)");
    QTest::newRow("depth 2: twelve points") << square << 2
                                            << QStringLiteral("(0,0) (0,2) (0,5) (1,6) (1,7) (3,8) (4,8) (5,8) (6,7) "
                                                              "(7,6) (7,5) (8,2)");
}

void TestMouthModel::subdivision()
{
    QFETCH(QString, controls);
    QFETCH(int, depth);
    QFETCH(QString, expected);
    const QList<MouthPoint> c = parsePoints(controls);
    PointList out;
    out.append({ 99, 99 }); // appends behind what is already there
    const int count = subdivideCurve(c[0], c[1], c[2], c[3], depth, out);
    // Three points at depth 0, doubled by each level: 3, 6, 12.
    QCOMPARE(count, 3 << depth);
    QCOMPARE(out.size(), count + 1);
    QCOMPARE(out[0], (MouthPoint { 99, 99 }));
    const QList<MouthPoint> want = parsePoints(expected);
    // The index is part of both texts, so a failure tells which point differs. value() yields a
    // default point if the table lists too few.
    for (int i = 0; i < count; ++i)
        QCOMPARE(QString::number(i) + pointText(out[i + 1]), QString::number(i) + pointText(want.value(i)));
}

void TestMouthModel::mirror_data()
{
    QTest::addColumn<int>("center");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("expected");
    // Each x becomes 2 * 10 - x and the copies follow in reverse order, so the outline runs on
    // from (3,7) to (17,7) and ends opposite its start.
    QTest::newRow("two points about 10") << 10 << QStringLiteral("(1,5) (3,7)")
                                         << QStringLiteral("(1,5) (3,7) (17,7) (19,5)");
    QTest::newRow("negative coordinates")
        << 0 << QStringLiteral("(-4,-1) (2,3)") << QStringLiteral("(-4,-1) (2,3) (-2,3) (4,-1)");
    QTest::newRow("empty list stays empty") << 37 << QString() << QString();
}

void TestMouthModel::mirror()
{
    QFETCH(int, center);
    QFETCH(QString, half);
    QFETCH(QString, expected);
    PointList list;
    for (const MouthPoint &p : parsePoints(half))
        list.append(p);
    mirrorAboutCenter(center, list);
    QStringList actual;
    for (const MouthPoint &p : list)
        actual.append(pointText(p));
    QCOMPARE(actual.join(QLatin1Char(' ')), expected);
}

void TestMouthModel::pointListNeverGrowsPastItsBuffer()
{
    PointList list;
    for (int i = 0; i < PointList::Capacity; ++i)
        QVERIFY(list.append({ i, i }));
    QVERIFY(!list.append({ -1, -1 }));
    // A full list has no room for mirrored points, so they must be dropped. About centre 0 they
    // would have negated x values, and the last point would show it if one had been written over
    // it.
    mirrorAboutCenter(0, list);
    QCOMPARE(list.size(), PointList::Capacity);
    QCOMPARE(list[PointList::Capacity - 1], (MouthPoint { PointList::Capacity - 1, PointList::Capacity - 1 }));
}

QTEST_APPLESS_MAIN(TestMouthModel)
#include "test_mouth_model.moc"
