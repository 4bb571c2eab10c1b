// SPDX-License-Identifier: GPL-3.0-or-later

#include "MouthTestFormat.h"

#include "mouth/MouthOutlines.h"
#include "mouth/MouthParameters.h"

#include <QTest>

#include <random>

using namespace cardeon::mouth;
using namespace cardeon::mouth::testing;

// Checks the outlines the mouth is painted from, in whole pixels. Each test turns a record into
// MouthParameters through parametersFor(), then looks either at the LipAnchors derived from them
// or at the point lists MouthOutlines::build() makes. Those lists hold a left half followed by its
// mirror image in reverse order, and expected points are given by index, so a change in how many
// points a curve yields shifts the indices in the tables. The metatype lets an Outline be a table
// column.
Q_DECLARE_METATYPE(cardeon::mouth::Outline)

namespace {

// Closed mouth: opening byte 0 and tongue byte 0, the full drop.
const QList<int> Starting { 0, 192, 128, 0, 0, 0, 0, 0 };
// Opening byte 160, with the tongue byte above its middle of 128.
const QList<int> OpenLifted { 160, 128, 160, 0, 128, 128, 200, 0 };
// The same opening and width, but corners raised by upturn byte 220, the tongue below its middle
// and tension at 128 of 255.
const QList<int> OpenTense { 160, 128, 220, 0, 128, 128, 60, 128 };

// The geometry has to be computed before the record is applied. Starting from a new object,
// nothing carries over from an earlier record.
MouthParameters parametersFor(const QList<int> &record, bool male)
{
    MouthParameters p;
    p.computeGeometry(MouthDrawingRect, male);
    p.applyRecord(recordFrom(record));
    return p;
}

// Compares the points from index `from` on, one by one, naming the index of the first that differs.
void comparePoints(const PointList &actual, int from, const QString &expected)
{
    const QList<MouthPoint> want = parsePoints(expected);
    // Guards the indexing below. A failure returns only from this helper, not from the calling
    // test, so nothing that depends on it should follow the call. Points of the outline beyond the
    // expected ones are not looked at.
    QVERIFY2(from + want.size() <= actual.size(), "outline shorter than expected");
    for (int i = 0; i < want.size(); ++i) {
        const QString index = QStringLiteral("#%1 ").arg(from + i);
        QCOMPARE(index + pointText(actual[from + i]), index + pointText(want[i]));
    }
}

} // namespace

class TestMouthOutlines : public QObject
{
    Q_OBJECT
private slots:
    void anchors_data();
    void anchors();
    void vertexCounts_data();
    void vertexCounts();
    void outlinePoints_data();
    void outlinePoints();
    void outlinesAreSymmetric();
};

void TestMouthOutlines::anchors_data()
{
    QTest::addColumn<QList<int>>("record");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("corner");
    QTest::addColumn<QList<int>>("edges"); // lower inner, lower outer, upper outer on the axis
    QTest::addColumn<QString>("peak");

    QTest::newRow("starting record, female") << Starting << false << "(3,16)" << QList<int> { 16, 25, 9 } << "(30,9)";
    QTest::newRow("open, lifted tongue, female")
        << OpenLifted << false << "(6,16)" << QList<int> { 33, 42, 6 } << "(30,6)";
    // The inner edge stays at 33; the lower lip is 39 - 33 = 6 thick instead of 42 - 33 = 9.
    QTest::newRow("open, lifted tongue, male: thinner lips")
        << OpenLifted << true << "(6,16)" << QList<int> { 33, 39, 8 } << "(30,8)";
    QTest::newRow("full tension keeps a closed mouth closed")
        << QList<int> { 0, 192, 128, 0, 0, 0, 0, 255 } << false << "(3,16)" << QList<int> { 16, 25, 9 } << "(30,9)";
    // The corner offset of -2 lifts the corner from 16 to 14.
    QTest::newRow("raised corners, half tension")
        << OpenTense << false << "(6,14)" << QList<int> { 25, 35, 6 } << "(30,6)";
}

void TestMouthOutlines::anchors()
{
    QFETCH(QList<int>, record);
    QFETCH(bool, male);
    QFETCH(QString, corner);
    QFETCH(QList<int>, edges);
    QFETCH(QString, peak);
    const LipAnchors a = LipAnchors::from(parametersFor(record, male));
    QCOMPARE(pointText(a.corner), corner);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    QCOMPARE((QList<int> { a.lowerInnerY, a.lowerOuterY, a.upperOuterY }), edges);
    QCOMPARE(pointText(a.peak), peak);
}

void TestMouthOutlines::vertexCounts_data()
{
    QTest::addColumn<Outline>("outline");
    QTest::addColumn<int>("count");
    QTest::newRow("tongue") << Outline::Tongue << 96;
    QTest::newRow("lower teeth") << Outline::LowerTeeth << 120;
    QTest::newRow("upper teeth") << Outline::UpperTeeth << 48;
    QTest::newRow("face mask fills the buffer") << Outline::FaceMask << 128;
    QTest::newRow("lower lip") << Outline::LowerLip << 96;
    QTest::newRow("upper lip") << Outline::UpperLip << 120;
}

void TestMouthOutlines::vertexCounts()
{
    QFETCH(Outline, outline);
    QFETCH(int, count);
    // The counts hold for every record; a fixed-seed sample plus the extremes stands for all.
    QList<QList<int>> records { Starting, OpenLifted, OpenTense, QList<int>(8, 0), QList<int>(8, 255) };
    // The fixed seed repeats the same records on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 200; ++n) {
        QList<int> r;
        for (int i = 0; i < 8; ++i)
            r.append(byte(random));
        records.append(r);
    }
    // One object is built again and again on purpose: if build() left old points in a list, the
    // counts would be off from the second record on.
    MouthOutlines outlines;
    for (const QList<int> &r : records) {
        for (bool male : { false, true }) {
            outlines.build(parametersFor(r, male));
            QCOMPARE(outlines.outline(outline).size(), count);
        }
    }
}

void TestMouthOutlines::outlinePoints_data()
{
    QTest::addColumn<QList<int>>("record");
    QTest::addColumn<Outline>("outline");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("points");

    QTest::newRow("starting: tongue starts") << Starting << Outline::Tongue << 0 << "(37,19) (36,18) (34,18)";
    QTest::newRow("starting: face mask starts") << Starting << Outline::FaceMask << 0 << "(37,25) (35,25) (31,24)";
    // The left half is 64 points, so index 64 is the mirror of 63: x = -10 becomes 2 * 37 + 10 =
    // 84. The box reaches beyond the picture on every side.
    QTest::newRow("starting: face mask box and its mirror")
        << Starting << Outline::FaceMask << 60 << "(37,9) (37,-10) (-10,-10) (-10,1000) (84,1000) (84,-10) (37,-10)";
    QTest::newRow("starting: lower lip starts") << Starting << Outline::LowerLip << 0 << "(37,16) (35,16) (31,16)";
    QTest::newRow("starting: upper lip starts") << Starting << Outline::UpperLip << 0 << "(37,9) (36,9) (35,9)";
    QTest::newRow("starting: upper teeth, whole left half")
        << Starting << Outline::UpperTeeth << 0
        << "(37,17) (34,17) (30,16) (30,16) (29,16) (29,16) (27,16) (22,16) (15,15) (13,15) (10,15) (3,14) "
           "(-1,14) (-1,14) (-1,13) (-1,12) (-1,11) (-1,10) (-1,10) (-1,10) (8,10) (18,10) (27,10) (37,10)";
    // Index 24 mirrors index 23, and that point lies on the axis, so (37,10) occurs twice in a
    // row.
    QTest::newRow("starting: upper teeth, right half begins")
        << Starting << Outline::UpperTeeth << 24 << "(37,10) (47,10) (56,10)";
    QTest::newRow("starting: upper teeth, right half ends")
        << Starting << Outline::UpperTeeth << 46 << "(40,17) (37,17)";
    // The anchors equal those of the starting record, but tension still moves the curve: its
    // second vertex is (36,16) there instead of (35,16).
    QTest::newRow("full tension: lower lip's second vertex")
        << QList<int> { 0, 192, 128, 0, 0, 0, 0, 255 } << Outline::LowerLip << 0 << "(37,16) (36,16)";
    QTest::newRow("lifted tongue starts higher") << OpenLifted << Outline::Tongue << 0 << "(37,10)";
    // Runs from the inner edge on the axis, (37,25), to the corner (6,14) at index 24, then back
    // along the outer edge. It stops at (35,35), since the curve's end point on the axis is not
    // stored.
    QTest::newRow("raised corners: lower lip, whole left half")
        << OpenTense << Outline::LowerLip << 0
        << "(37,25) (35,25) (33,24) (32,24) (31,24) (29,23) (28,23) (27,22) (25,21) (24,21) (23,21) (21,20) "
           "(21,20) (20,19) (18,18) (17,18) (16,17) (15,16) (14,16) (13,15) (11,14) (10,14) (9,14) (7,14) "
           "(6,14) (7,14) (9,15) (10,16) (11,17) (13,19) (14,20) (15,20) (16,22) (17,23) (18,24) (20,26) "
           "(21,27) (21,28) (23,29) (24,30) (25,31) (27,32) (28,33) (29,33) (31,34) (32,34) (33,34) (35,35)";
    QTest::newRow("raised corners: upper lip begins")
        << OpenTense << Outline::UpperLip << 0 << "(37,6) (36,6) (35,6) (35,6) (34,6)";
    // The upper lip has 120 points, so 56 to 59 are the last four of the left half.
    QTest::newRow("raised corners: upper lip's left half ends")
        << OpenTense << Outline::UpperLip << 56 << "(31,14) (32,14) (33,14) (35,14)";
}

void TestMouthOutlines::outlinePoints()
{
    QFETCH(QList<int>, record);
    QFETCH(Outline, outline);
    QFETCH(int, from);
    QFETCH(QString, points);
    MouthOutlines outlines;
    // The expected points are those of the female mouth; the male's thinner lips would shift them.
    outlines.build(parametersFor(record, false));
    comparePoints(outlines.outline(outline), from, points);
}

void TestMouthOutlines::outlinesAreSymmetric()
{
    MouthOutlines outlines;
    const MouthParameters p = parametersFor(OpenTense, true);
    outlines.build(p);
    // Casting a counter relies on the Outline values running from 0 to OutlineCount - 1 without
    // gaps.
    for (int o = 0; o < OutlineCount; ++o) {
        const PointList &l = outlines.outline(static_cast<Outline>(o));
        const int n = l.size();
        // Point i pairs with the one equally far from the end, and x mirrors as 2 * 37 - x, so a
        // corner at 6 needs one at 68.
        for (int i = 0; i < n / 2; ++i) {
            const MouthPoint mirrored { 2 * p.centerX - l[i].x, l[i].y };
            QCOMPARE(pointText(l[n - 1 - i]), pointText(mirrored));
        }
    }
}

QTEST_APPLESS_MAIN(TestMouthOutlines)
#include "test_mouth_outlines.moc"
