// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/MouthColors.h"
#include "mouth/MouthRenderer.h"
#include "mouth/widgets/MouthView.h"

#include <QImage>
#include <QTest>

using namespace cardeon::mouth;

namespace {

// Checks the mouth picture at single pixels, first as MouthRenderer draws it and then as MouthView
// shows it. The table names each expected colour by its role, which colorOf turns into a real
// colour, and rgbText makes both sides readable in a failure message. Face is the colour handed to
// the renderer and also the window background in two of the widget tests, so there the view must
// take its face colour from the palette it inherits.
const QColor Face(10, 200, 30);
// Wide open with the tongue down: on the axis the upper lip spans rows 9 to 17, the lower lip 40
// to 49 (female) or 46 (male); the tongue fills the middle and the interior shows beside it.
const MouthRecord WideOpen { 255, 192, 128, 0, 0, 0, 0, 0 };

QColor colorOf(const QString &role, bool male)
{
    if (role == QLatin1String("face"))
        return Face;
    if (role == QLatin1String("interior"))
        return QColor::fromRgb(MouthColors::Interior);
    if (role == QLatin1String("tongue"))
        return QColor::fromRgb(MouthColors::Tongue);
    if (role == QLatin1String("teeth"))
        return QColor::fromRgb(MouthColors::Teeth);
    // Every role not named above ends here, "lip" among them. It is the only colour that depends
    // on the voice's gender.
    return QColor::fromRgb(male ? MouthColors::MaleLip : MouthColors::FemaleLip);
}

// Compares red, green and blue only; alpha and the colour's internal form play no part.
QString rgbText(QColor c) { return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()); }

// The colour at the middle of a logical pixel of a picture drawn at any device pixel ratio.
QColor logicalPixel(const QImage &image, QPoint logical)
{
    // The half pixel aims at the middle of the logical pixel: x = 37 gives 37 at ratio 1, and 37.5
    // * 2 = 75 at ratio 2.
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(
        static_cast<int>((logical.x() + 0.5) * ratio), static_cast<int>((logical.y() + 0.5) * ratio));
}

} // namespace

// Lets a whole record be a column of the test table.
Q_DECLARE_METATYPE(cardeon::mouth::MouthRecord)

class TestMouthView : public QObject
{
    Q_OBJECT
private slots:
    void renderedPixels_data();
    void renderedPixels();
    void newRecordIsPaintedAtOnce();
    void showsTheWholePictureInTheWindowsBackground();
    void voiceGenderSwitchesTheLips();
};

void TestMouthView::renderedPixels_data()
{
    QTest::addColumn<MouthRecord>("record");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("role");

    // Eleven rows for each gender, 22 in all. The same pixels serve both, so they must lie where
    // the two lip shapes agree.
    for (bool male : { false, true }) {
        const char *gender = male ? "male" : "female";
        const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s, %s", gender, what); };
        row("face at the top left corner") << WideOpen << male << QPoint(0, 0) << "face";
        row("face at the bottom right corner") << WideOpen << male << QPoint(79, 49) << "face";
        // The axis is at x = 37, not in the middle of the 80 columns. The mirror image of x = 75
        // would be -1, so this pixel has no partner on the left.
        row("face beyond the right mouth corner") << WideOpen << male << QPoint(75, 16) << "face";
        row("interior left of the tongue") << WideOpen << male << QPoint(10, 20) << "interior";
        // The partner of x = 10 in the row above: both are 27 pixels from the axis, 37 - 27 = 10
        // and 37 + 27 = 64.
        row("interior right of the tongue, mirrored") << WideOpen << male << QPoint(64, 20) << "interior";
        row("tongue in the middle of the opening") << WideOpen << male << QPoint(37, 30) << "tongue";
        row("upper lip on the axis") << WideOpen << male << QPoint(37, 12) << "lip";
        // Row 43 is inside the lower lip of both genders, which starts at 40 and ends at 49 or 46.
        row("lower lip on the axis") << WideOpen << male << QPoint(37, 43) << "lip";
        row("closed mouth: lips meet on the axis") << StartingMouthRecord << male << QPoint(37, 14) << "lip";
        row("closed mouth: face below the lower lip") << StartingMouthRecord << male << QPoint(37, 30) << "face";
        row("lifted tongue: upper teeth show")
            << MouthRecord { 160, 128, 160, 0, 128, 128, 200, 0 } << male << QPoint(30, 15) << "teeth";
    }
}

void TestMouthView::renderedPixels()
{
    QFETCH(MouthRecord, record);
    QFETCH(bool, male);
    QFETCH(QPoint, pixel);
    QFETCH(QString, role);
    MouthRenderer renderer;
    QImage image;
    // No pixel ratio is passed, so the picture is 80 x 50 real pixels and the table's points can
    // be used unscaled. The renderer gives the empty image its size.
    renderer.draw(image, record, male, Face);
    QCOMPARE(image.size(), QSize(80, 50));
    QCOMPARE(rgbText(image.pixelColor(pixel)), rgbText(colorOf(role, male)));
}

void TestMouthView::newRecordIsPaintedAtOnce()
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Face);
    window.setPalette(palette);
    // Large enough to hold the view whole: 220 + 80 = 300 across and 370 + 50 = 420 down.
    window.resize(300, 450);
    auto *view = new MouthView(&window);
    view->move(220, 370);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets pending events run, so that a change seen later comes from setRecord.
    QTest::qWait(20);

    QCOMPARE(view->record(), StartingMouthRecord);
    // The closed mouth shows the face at this pixel and the open one shows the lower lip, so one
    // pixel is enough to tell the two pictures apart.
    QCOMPARE(rgbText(logicalPixel(view->image(), QPoint(37, 43))), rgbText(Face));
    // No event-loop turn between the record and the check: the picture must already be there.
    view->setRecord(WideOpen);
    // The view was never told a gender, so female lips are its default.
    QCOMPARE(rgbText(logicalPixel(view->image(), QPoint(37, 43))), rgbText(colorOf(QStringLiteral("lip"), false)));
    // Drawn at the screen's pixel density (the test runs at 100 % and at 200 %).
    QCOMPARE(view->image().devicePixelRatio(), view->devicePixelRatioF());
    // At 200 % the image has 160 x 100 real pixels, which still count as 80 x 50.
    QCOMPARE(view->image().deviceIndependentSize(), QSizeF(80, 50));
    QCOMPARE(view->record(), WideOpen);
}

void TestMouthView::showsTheWholePictureInTheWindowsBackground()
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Face);
    window.setPalette(palette);
    auto *view = new MouthView(&window);
    view->setRecord(WideOpen);
    // Nothing has resized the view, so it must take the picture's size by itself.
    QCOMPARE(view->size(), QSize(80, 50));

    MouthRenderer renderer;
    QImage expected;
    renderer.draw(expected, WideOpen, false, Face, view->devicePixelRatioF());
    // QImage compares the pixel format as well, so the grabbed picture is first brought to the
    // format of the drawn one.
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
}

void TestMouthView::voiceGenderSwitchesTheLips()
{
    MouthView view;
    view.setRecord(WideOpen);
    // Male comes twice, so that the way back from female is tested too. The record is set only
    // once and has to survive each switch.
    for (bool male : { true, false, true }) {
        view.setMale(male);
        const QImage shown = view.grab().toImage();
        QCOMPARE(rgbText(logicalPixel(shown, QPoint(37, 43))), rgbText(colorOf(QStringLiteral("lip"), male)));
    }
    // Male lips are thinner: the lower lip ends higher.
    view.setMale(true);
    const QImage male = view.grab().toImage();
    // Row 48 is inside the female lip, which ends at 49, but below the male one, which ends at 46.
    // This view has no parent with the Face palette, so the background is its own window colour.
    QCOMPARE(rgbText(logicalPixel(male, QPoint(37, 48))), rgbText(view.palette().color(QPalette::Window)));
}

QTEST_MAIN(TestMouthView)
#include "test_mouth_view.moc"
