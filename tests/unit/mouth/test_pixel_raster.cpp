#include "MouthTestFormat.h"

#include "mouth/PixelRaster.h"

#include <QTest>

#include <vector>

using namespace cardeon::mouth;
using namespace cardeon::mouth::testing;

namespace {

constexpr std::uint32_t Background = 0xff000000;
constexpr std::uint32_t Fill = 0xff00ff00;
constexpr std::uint32_t Pen = 0xffff0000;

// An 8 x 6 picture inside rows of 10 pixels: the two pixels right of the picture must stay as
// they are.
constexpr int Width = 8;
constexpr int Height = 6;
constexpr int Stride = 10;

QString picture(const std::vector<std::uint32_t> &pixels)
{
    QStringList rows;
    for (int y = 0; y < Height; ++y) {
        QString row;
        for (int x = 0; x < Stride; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * Stride + x)];
            row += p == Fill ? QLatin1Char('#') : p == Pen ? QLatin1Char('o') : QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace

class TestPixelRaster : public QObject
{
    Q_OBJECT
private slots:
    void polygons_data();
    void polygons();
};

void TestPixelRaster::polygons_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<QStringList>("expected");

    const QString rect = QStringLiteral("(1,1) (5,1) (5,4) (1,4)");
    QTest::newRow("fill stops left of the right and above the bottom edge")
        << rect << false
        << QStringList { "..........", ".####.....", ".####.....", ".####.....", "..........", ".........." };
    QTest::newRow("outline runs through the vertices' pixels")
        << rect << true
        << QStringList { "..........", ".ooooo....", ".o###o....", ".o###o....", ".ooooo....", ".........." };
    QTest::newRow("odd-even rule: a ring around the same-turning inner square is hollow")
        << QStringLiteral("(0,0) (7,0) (7,5) (0,5) (0,0) (2,1) (5,1) (5,4) (2,4) (2,1)") << false
        << QStringList { "#######...", "##...##...", "##...##...", "##...##...", "#######...", ".........." };
    QTest::newRow("clipped at every side, nothing spills into the next row")
        << QStringLiteral("(-5,-2) (12,2) (-5,8)") << false
        << QStringList { "####......", "########..", "########..", "########..", "#######...", "####......" };
    QTest::newRow("outline clipped at the edges")
        << QStringLiteral("(-2,2) (10,2) (10,3) (-2,3)") << true
        << QStringList { "..........", "..........", "oooooooo..", "oooooooo..", "..........", ".........." };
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
    raster.fillPolygon(list, Fill);
    if (outlined)
        raster.outlinePolygon(list, Pen);
    QCOMPARE(picture(pixels), expected.join(QLatin1Char('\n')));
}

QTEST_APPLESS_MAIN(TestPixelRaster)
#include "test_pixel_raster.moc"
