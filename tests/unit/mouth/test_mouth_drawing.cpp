// SPDX-License-Identifier: GPL-3.0-or-later

#include "MouthTestFormat.h"

#include "mouth/MouthColors.h"
#include "mouth/MouthRect.h"
#include "mouth/MouthRenderer.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace cardeon::mouth;
using namespace cardeon::mouth::testing;

namespace {

// Draws mouth records through MouthRenderer and checks the pictures as text. drawn() paints one
// record into a fresh image and picture() turns an area of it into rows of letters through
// letterOf(), so a shape can be written down in a test table and a mismatch can be read by eye.
// The tests compare such letters with fixed pictures, with their own mirror image and with renders
// at other pixel ratios. Face is both the colour handed to the renderer and the one read back as
// '.', so both uses must share this constant.
const QColor Face(10, 200, 30);
// Opening byte 160 and tongue byte 200, above its middle of 128, bring the tongue, the interior
// and both rows of teeth into view in one picture.
const MouthRecord LiftedTongue { 160, 128, 160, 0, 128, 128, 200, 0 };
// Opening byte at its top value, 255, with every byte after the third left at 0.
const MouthRecord WideOpen { 255, 192, 128, 0, 0, 0, 0, 0 };

// One letter a pixel: the part whose colour it has ('.' face, 'i' interior, 't' tongue, 'w' teeth,
// 'L' lip, '#' outline), '+' for a pixel the smooth edges mix.
QChar letterOf(QRgb pixel, bool male)
{
    struct Part
    {
        char letter;
        QRgb color;
    };
    // The first part within reach wins, so the order decides if two colours are ever brought close
    // together. Only the lip colour of the given gender is listed, hence callers pass the same
    // flag here as to the renderer.
    const Part parts[] = { { '.', Face.rgb() }, { 'i', MouthColors::Interior }, { 't', MouthColors::Tongue },
        { 'w', MouthColors::Teeth }, { 'L', male ? MouthColors::MaleLip : MouthColors::FemaleLip },
        { '#', MouthColors::Outline } };
    for (const Part &part : parts) {
        // Sum of the differences in red, green and blue; alpha is left out.
        const int distance = std::abs(qRed(pixel) - qRed(part.color)) + std::abs(qGreen(pixel) - qGreen(part.color))
            + std::abs(qBlue(pixel) - qBlue(part.color));
        // The tolerance takes in slight mixing at an edge: against Face (10,200,30) a pixel
        // (20,190,40) is 30 away and reads '.', while (30,180,30) is exactly 40 away and does not.
        if (distance < 40)
            return QLatin1Char(part.letter);
    }
    return QLatin1Char('+');
}

// One string for each pixel row of the area, one letter for each column. The area is in device
// pixels and has to lie inside the image.
QStringList picture(const QImage &image, bool male, const QRect &area)
{
    QStringList rows;
    // QRect's bottom() and right() are the last row and column inside it, so both loops include
    // them.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x)
            row += letterOf(image.pixel(x, y), male);
        rows.append(row);
    }
    return rows;
}

// The image starts out null, so its size and device pixel ratio are whatever draw() gives it;
// drawnAtTheDevicePixelRatio() relies on that. A new renderer each time keeps one drawing from
// affecting the next.
QImage drawn(const MouthRecord &record, bool male, qreal ratio = 1.0)
{
    MouthRenderer renderer;
    QImage image;
    renderer.draw(image, record, male, Face, ratio);
    return image;
}

} // namespace

// Lets a MouthRecord be a column of a test table. The macro specializes a Qt template, so it
// stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(cardeon::mouth::MouthRecord)

// The mouth as QPainter paints it from the outlines: the parts in their order, each covering what
// it should, at any device pixel ratio.
class TestMouthDrawing : public QObject
{
    Q_OBJECT
private slots:
    void pictureAtOneToOne_data();
    void pictureAtOneToOne();
    void mirroredAboutTheAxis_data();
    void mirroredAboutTheAxis();
    void drawnAtTheDevicePixelRatio_data();
    void drawnAtTheDevicePixelRatio();
};

void TestMouthDrawing::pictureAtOneToOne_data()
{
    QTest::addColumn<MouthRecord>("record");
    QTest::addColumn<bool>("male");
    // Built from two corner points, both inside: (0,8) to (74,26) is 75 columns by 19 rows, and
    // (4,5) to (37,42) is 34 by 38. The expected strings must have just these dimensions.
    QTest::addColumn<QRect>("area");
    // String n is pixel row area.top() + n. In the first picture string 8, the dark line between
    // the lips, is row 8 + 8 = 16.
    QTest::addColumn<QStringList>("expected");

    // Closed: the lips meet on row 16 and the face covers everything else.
    QTest::newRow("starting record, female, the whole mouth")
        << StartingMouthRecord << false << QRect(QPoint(0, 8), QPoint(74, 26))
        << QStringList { "...........................................................................",
               ".......................++++#+#+++++++++++++++#+#++++.......................",
               "...............++++#++++LLLLLLLLLLLLLLLLLLLLLLLLLLL++++#++++...............",
               "..............++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL++..............",
               "........++++#++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL++#++++........",
               "......+++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL+++......",
               "....++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL++....",
               "...+LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL+...",
               "...#####+###++##+#+###+########+###+###+###+########+###+#+##++###+#####...",
               ".......++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL++.......",
               ".........+#+LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL+#+.........",
               "............+++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL+++............",
               "..............++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL++..............",
               "................++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL++................",
               ".................+++++LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL+++++.................",
               ".....................+++LLLLLLLLLLLLLLLLLLLLLLLLLLL+++.....................",
               ".......................+++##+#+++++LLLLL+++++#+##+++.......................",
               "................................++++###++++................................",
               "..........................................................................." };
    // Open: the upper teeth under the upper lip, the interior beside the lifted tongue, the lower
    // teeth between tongue and lower lip; the left half up to the axis (column 37).
    QTest::newRow("lifted tongue, male, left half")
        << LiftedTongue << true << QRect(QPoint(4, 5), QPoint(37, 42))
        << QStringList { "..................................", "..................................",
               "..................................", "...................++++#+#++++++++",
               "..................+iLLLLLLLLLLLLLL", ".............++#++LLLLLLLLLLLLLLLL",
               "............+LLLLLLLLLLLLLLLLLLLLL", ".......++++++LLLLLLLLLLLLLLLLLLLLL",
               ".....+++LLL++++#+++++#+++#+++##+##", "...+++++#++wwwwwwwwwwwwwwwwwwwwwww",
               "..+++++##+#+++++++wwwwwwwwwwwwwwww", "..#iiiiiiiiii++++++####+#+++++wwww",
               "..+#iiiiiiiiiii+ttttttttttt+i++##+", "...+++iiiiiiii+ttttttttttttttttttt",
               "....+L#iiiiii+ittttttttttttttttttt", ".....+L+iiiii+tttttttttttttttttttt",
               "......#L+iii++tttttttttttttttttttt", ".......+L+i+tttttttttttttttttttttt",
               "........+L++tttttttttttttttttttttt", "........+LL+tttttttttttttttttttttt",
               "........+iLL#ttttttttttttttttttttt", ".........+LLL+tttttttttttttttttttt",
               "..........+LLL++ittttttttttttttttt", "...........+LLLi++ittttttttttttttt",
               "............#LLLL+++++ittttttttttt", ".............+LLLLLi++++#+#++i+ttt",
               "..............+LLLLLL+++wwww++++#+", "..............+iLLLLLLLi+#+++++www",
               "...............++LLLLLLLLLLL+i++#+", ".................+LLLLLLLLLLLLLLLL",
               "..................+iLLLLLLLLLLLLLL", "...................++LLLLLLLLLLLLL",
               ".....................++iLLLLLLLLLL", ".......................++#+++i+LLL",
               "............................++++##", "..................................",
               "..................................", ".................................." };
}

void TestMouthDrawing::pictureAtOneToOne()
{
    QFETCH(MouthRecord, record);
    QFETCH(bool, male);
    QFETCH(QRect, area);
    QFETCH(QStringList, expected);
    const QStringList actual = picture(drawn(record, male), male, area);
    // A failed comparison of two lists names only the first entry that differs, so the whole
    // picture is printed. This has to come first, because a failing QCOMPARE returns from the
    // test.
    if (actual != expected)
        qInfo("%s", qPrintable(actual.join(QLatin1Char('\n'))));
    QCOMPARE(actual, expected);
}

// Every outline is a left half and its mirror image, so the picture is the same on both sides of
// the axis, column 37.
void TestMouthDrawing::mirroredAboutTheAxis_data()
{
    QTest::addColumn<MouthRecord>("record");
    QTest::addColumn<bool>("male");
    // Lip colour and lip thickness depend on the gender, so each shape is tried with both.
    for (bool male : { false, true }) {
        const QString gender = male ? QStringLiteral("male") : QStringLiteral("female");
        // The joined name is a temporary that lives until the end of the statement, which is long
        // enough because newRow() copies it.
        QTest::newRow(qPrintable(gender + QStringLiteral(", closed"))) << StartingMouthRecord << male;
        QTest::newRow(qPrintable(gender + QStringLiteral(", wide open"))) << WideOpen << male;
        QTest::newRow(qPrintable(gender + QStringLiteral(", lifted tongue"))) << LiftedTongue << male;
        QTest::newRow(qPrintable(gender + QStringLiteral(", tense, corners down")))
            << recordFrom({ 160, 128, 220, 0, 128, 128, 60, 128 }) << male;
    }
}

void TestMouthDrawing::mirroredAboutTheAxis()
{
    QFETCH(MouthRecord, record);
    QFETCH(bool, male);
    const QImage image = drawn(record, male);
    const QStringList rows = picture(image, male, image.rect());
    for (const QString &row : rows) {
        // Columns 38 to 74 are the 37 to the right of the axis; reversed, column 74 meets column 0
        // and column 38 meets column 36. The axis itself and columns 75 to 79, which have no
        // partner on the left, are not compared.
        QString right = row.mid(38, 37);
        std::reverse(right.begin(), right.end());
        // Letters are compared, not colours, so two mixed edge pixels count as equal even if their
        // shades differ.
        QCOMPARE(right, row.left(37));
    }
}

// The picture fills 80 x 50 logical pixels at the screen's ratio. At 200 % it is drawn anew, not
// the 100 % picture with its pixels doubled, and the parts sit where they sit at 100 %.
void TestMouthDrawing::drawnAtTheDevicePixelRatio_data()
{
    // With a picture of 80 x 50, each of these ratios gives a whole number of pixels, such as 80 *
    // 1.5 = 120 and 50 * 1.5 = 75.
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("100 %") << qreal(1) << QSize(80, 50);
    QTest::newRow("150 %") << qreal(1.5) << QSize(120, 75);
    QTest::newRow("200 %") << qreal(2) << QSize(160, 100);
    QTest::newRow("300 %") << qreal(3) << QSize(240, 150);
}

void TestMouthDrawing::drawnAtTheDevicePixelRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    const QImage image = drawn(LiftedTongue, false, ratio);
    QCOMPARE(image.size(), pixels);
    QCOMPARE(image.devicePixelRatio(), ratio);
    // Pixels divided by the ratio: 120 x 75 at 1.5 must come back to 80 x 50.
    QCOMPARE(image.deviceIndependentSize(), QSizeF(MouthImageWidth, MouthImageHeight));

    // Inside each part, away from its edges, a pixel has the part's colour at every ratio:
    // face, upper lip, tongue, upper teeth, interior.
    const QImage reference = drawn(LiftedTongue, false);
    for (const QPoint logical : { QPoint(0, 0), QPoint(37, 10), QPoint(37, 25), QPoint(30, 14), QPoint(10, 17) }) {
        // The middle of the logical pixel is scaled, not its corner, to stay clear of the part's
        // edges. At 150 % the point (37,10) becomes (56.25, 15.75), so device pixel (56,15); at
        // 100 % it stays (37,10).
        const QPoint device(
            static_cast<int>((logical.x() + 0.5) * ratio), static_cast<int>((logical.y() + 0.5) * ratio));
        QCOMPARE(letterOf(image.pixel(device), false), letterOf(reference.pixel(logical), false));
    }
    if (ratio >= 2) {
        // The fast transformation repeats pixels without blending, so at 200 % each reference
        // pixel becomes a block of 2 x 2, at 300 % one of 3 x 3.
        const QImage doubled = reference.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        int differing = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x)
                differing += letterOf(image.pixel(x, y), false) != letterOf(doubled.pixel(x, y), false);
        }
        // An enlarged copy would differ nowhere. A new drawing has finer edges and must differ in
        // more than 200 pixels, out of 160 * 100 = 16000 at 200 %; the count is shown on failure.
        QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
    }
}

QTEST_MAIN(TestMouthDrawing)
#include "test_mouth_drawing.moc"
