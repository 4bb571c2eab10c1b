// SPDX-License-Identifier: GPL-3.0-or-later

#include "MouthTestFormat.h"

#include "mouth/PixelRaster.h"

#include <QTest>

#include <array>
#include <vector>

using namespace cardeon::mouth;
using namespace cardeon::mouth::testing;

namespace {

// The three values differ, so picture() can tell them apart; a padding pixel that was drawn on
// shows up as '#' or 'o' where a dot is expected.
constexpr std::uint32_t Background = 0xff000000;
constexpr std::uint32_t Fill = 0xff00ff00;
constexpr std::uint32_t Pen = 0xffff0000;

// An 8 x 6 picture inside rows of 10 pixels: the two pixels right of the picture must stay as
// they are.
constexpr int Width = 8;
constexpr int Height = 6;
constexpr int Stride = 10;

// Prints Stride columns rather than Width, so each row has ten characters and the two padding
// pixels are compared along with the picture.
QString picture(const std::vector<std::uint32_t> &pixels)
{
    QStringList rows;
    for (int y = 0; y < Height; ++y) {
        QString row;
        for (int x = 0; x < Stride; ++x) {
            // Rows lie Stride pixels apart, so pixel (3,2) is at index 2 * 10 + 3 = 23.
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * Stride + x)];
            row += p == Fill ? QLatin1Char('#') : p == Pen ? QLatin1Char('o') : QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace

// Checks the raster in two ways: polygons() compares small shapes with hand-drawn pictures, and
// coverSkipsOnlyWhatItPaints() compares two buffers painted by different routes.
class TestPixelRaster : public QObject
{
    Q_OBJECT
private slots:
    void polygons_data();
    void polygons();
    void coverSkipsOnlyWhatItPaints_data();
    void coverSkipsOnlyWhatItPaints();
};

void TestPixelRaster::polygons_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<QStringList>("expected");

    const QString rect = QStringLiteral("(1,1) (5,1) (5,4) (1,4)");
    // The far edges are exclusive: x from 1 to 5 fills columns 1 to 4, and y from 1 to 4 fills
    // rows 1 to 3, so polygons that share an edge do not paint it twice.
    QTest::newRow("fill stops left of the right and above the bottom edge")
        << rect << false
        << QStringList { "..........", ".####.....", ".####.....", ".####.....", "..........", ".........." };
    // Unlike the fill, the pen includes column 5 and row 4. It also covers the fill's own left and
    // top pixels, which leaves 3 x 2 pixels of fill inside.
    QTest::newRow("outline runs through the vertices' pixels")
        << rect << true
        << QStringList { "..........", ".ooooo....", ".o###o....", ".o###o....", ".ooooo....", ".........." };
    // The path returns to (0,0) before it steps to the inner square, and the closing edge runs
    // back along that step, so the two cancel. Columns 2 to 4 of rows 1 to 3 lie inside both
    // squares, an even count, and stay empty; a winding rule would fill them because both squares
    // turn the same way.
    QTest::newRow("odd-even rule: a ring around the same-turning inner square is hollow")
        << QStringLiteral("(0,0) (7,0) (7,5) (0,5) (0,0) (2,1) (5,1) (5,4) (2,4) (2,1)") << false
        << QStringList { "#######...", "##...##...", "##...##...", "##...##...", "#######...", ".........." };
    // In row 0 the slanted edge is at x = -5 + 17 * 2 / 4 = 3.5, so columns 0 to 3 are filled. In
    // row 3 it is past x = 9 and the span must end at column 7, before the padding.
    QTest::newRow("clipped at every side, nothing spills into the next row")
        << QStringLiteral("(-5,-2) (12,2) (-5,8)") << false
        << QStringList { "####......", "########..", "########..", "########..", "#######...", "####......" };
    // The upright sides at x = -2 and x = 10 lie outside and leave no trace. Without clipping,
    // (10,3) would land at index 40, the first pixel of row 4.
    QTest::newRow("outline clipped at the edges")
        << QStringLiteral("(-2,2) (10,2) (10,3) (-2,3)") << true
        << QStringList { "..........", "..........", "oooooooo..", "oooooooo..", "..........", ".........." };
    // Both end points are drawn. The fill is called as well and has to accept a list too short to
    // enclose an area.
    QTest::newRow("two points fill nothing, the pen still draws")
        << QStringLiteral("(1,1) (4,4)") << true
        << QStringList { "..........", ".o........", "..o.......", "...o......", "....o.....", ".........." };
}

void TestPixelRaster::polygons()
{
    QFETCH(QString, points);
    QFETCH(bool, outlined);
    QFETCH(QStringList, expected);
    PointList list;
    for (const MouthPoint &p : parsePoints(points))
        list.append(p);
    std::vector<std::uint32_t> pixels(Stride * Height, Background);
    PixelRaster raster;
    raster.setTarget({ pixels.data(), Width, Height, Stride });
    // The fill goes first because the outline overwrites its border pixels; the other order would
    // let the fill hide the left and top lines.
    raster.fillPolygon(list, Fill);
    if (outlined)
        raster.outlinePolygon(list, Pen);
    // Comparing text instead of numbers lets a failure message show both pictures.
    QCOMPARE(picture(pixels), expected.join(QLatin1Char('\n')));
}

namespace {

PointList pointList(const QString &text)
{
    PointList list;
    for (const MouthPoint &p : parsePoints(text))
        list.append(p);
    return list;
}

} // namespace

// Fills and outlines made while covers are announced may skip what the covers paint later; the
// picture must come out as if everything were painted in full, in order.
void TestPixelRaster::coverSkipsOnlyWhatItPaints_data()
{
    QTest::addColumn<QString>("under");
    QTest::addColumn<QString>("covers"); // separated by "|", painted in this order

    const QString across = QStringLiteral("(-2,-1) (9,1) (7,7) (0,4)");
    // The ring lies outside the 8 x 6 picture on every side and ends where it began. The trailing
    // space lets a row append a hole to the same point list, which the odd-even rule then cuts
    // out.
    const QString frame = QStringLiteral("(-3,-3) (11,-3) (11,9) (-3,9) (-3,-3) ");
    QTest::newRow("a frame with one hole") << across << frame + QStringLiteral("(2,1) (5,1) (5,4) (2,4) (2,1)");
    // The path goes back to (-3,-3) between the holes, so each connecting edge is walked twice and
    // cancels. The gaps are columns 1 to 2 and 5 to 6, and a row's visible part is therefore not a
    // single span.
    QTest::newRow("two holes in the same rows")
        << across << frame + QStringLiteral("(1,1) (3,1) (3,4) (1,4) (1,1) (-3,-3) (5,1) (7,1) (7,4) (5,4) (5,1)");
    // The cover paints rows 2 and 3 only, so what lies under it must be complete in rows 0, 1, 4
    // and 5.
    QTest::newRow("the cover leaves whole rows alone") << across << QStringLiteral("(-3,2) (11,2) (11,4) (-3,4)");
    QTest::newRow("a small outline away from every gap")
        << QStringLiteral("(5,0) (7,0) (7,2) (5,2)") << frame + QStringLiteral("(0,3) (3,3) (3,5) (0,5) (0,3)");
    QTest::newRow("no gap at all") << across << QStringLiteral("(-3,-3) (11,-3) (11,9) (-3,9)");
    QTest::newRow("a hole open to the left edge")
        << across << frame + QStringLiteral("(-3,1) (4,1) (4,4) (-3,4) (-3,1)");
    QTest::newRow("a second cover fills part of the first one's hole")
        << across << frame + QStringLiteral("(1,1) (7,1) (7,5) (1,5) (1,1) | (0,1) (3,1) (3,3) (0,3)");
    // The second cover lies wholly inside the first. Columns 4 and 5 stay open in every row, which
    // needs the three spans merged correctly.
    QTest::newRow("two covers overlap and leave a gap between them")
        << across
        << QStringLiteral("(-3,-3) (4,-3) (4,9) (-3,9) | (2,-3) (3,-3) (3,9) (2,9) | (6,-3) (11,-3) (11,9) (6,9)");
    // The hole spans columns 1 to 6; the second cover closes it up to column 4 and the third from
    // column 4 on, so neither is enough alone.
    QTest::newRow("three covers close the hole together")
        << across
        << frame + QStringLiteral("(1,1) (7,1) (7,5) (1,5) (1,1) | (0,0) (5,0) (5,6) (0,6) | (4,0) (9,0) (9,6) (4,6)");
}

void TestPixelRaster::coverSkipsOnlyWhatItPaints()
{
    QFETCH(QString, under);
    QFETCH(QString, covers);
    // The array is indexed by cover number, so a data row may name at most three covers. Different
    // colours make a wrong order visible where covers overlap.
    constexpr std::array<std::uint32_t, 3> Covering { 0xff0000ff, 0xff00ffff, 0xffff00ff };
    // What the buffer held before: fills that stop short of a gap leave it showing.
    constexpr std::uint32_t Stale = 0xff777777;
    const PointList underList = pointList(under);
    std::vector<PointList> coverLists;
    for (const QString &cover : covers.split(QLatin1Char('|')))
        coverLists.push_back(pointList(cover));
    // The addresses are taken in a second loop, once coverLists has stopped growing, because
    // push_back can move its elements and leave earlier pointers dangling.
    std::vector<const PointList *> coverPointers;
    for (const PointList &cover : coverLists)
        coverPointers.push_back(&cover);
    PixelRaster raster;

    // This pass announces no covers and serves as the reference. The rectangle spans Width
    // columns, so the padding keeps Stale here too.
    std::vector<std::uint32_t> plain(Stride * Height, Stale);
    raster.setTarget({ plain.data(), Width, Height, Stride });
    raster.fillRect(0, 0, Width, Height, Background);
    raster.fillPolygon(underList, Fill);
    raster.outlinePolygon(underList, Pen);
    for (std::size_t i = 0; i < coverLists.size(); ++i)
        raster.fillPolygon(coverLists[i], Covering[i]);

    std::vector<std::uint32_t> covered(Stride * Height, Stale);
    raster.setTarget({ covered.data(), Width, Height, Stride });
    // The covers are announced after the target is set and before anything is painted, since the
    // calls below may use them to decide what to skip.
    raster.scanCovers(coverPointers);
    raster.fillRect(0, 0, Width, Height, Background);
    raster.fillPolygon(underList, Fill);
    raster.outlinePolygon(underList, Pen);
    // Covers are named by their index in the list given to scanCovers(), so the order of
    // coverPointers has to match the painting order.
    for (std::size_t i = 0; i < coverLists.size(); ++i)
        raster.fillCover(static_cast<int>(i), Covering[i]);

    // The whole buffers are compared, padding included. A pixel that was skipped but that no cover
    // paints still holds Stale here, while the reference holds a painted colour.
    QCOMPARE(covered, plain);
}

QTEST_APPLESS_MAIN(TestPixelRaster)
#include "test_pixel_raster.moc"
