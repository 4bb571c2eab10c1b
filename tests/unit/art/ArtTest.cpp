// SPDX-License-Identifier: GPL-3.0-or-later

#include "Art.h"

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

using namespace cardeon;

namespace {

// Distinct colours of the opaque part of an image; a blank or one-colour picture has at most one.
int opaqueColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Mostly transparent pixels, such as soft edges, are left out: an alpha of 128 does
            // not count, while 129 does.
            if (qAlpha(c) > 128)
                colours.insert(c);
        }
    }
    return int(colours.size());
}

} // namespace

// Checks pictures by name for their size, their content and their sharpness at double scale, then
// the answers for unknown names and the sizes of the desktop icon. A picture is covered only if it
// has a row in picture_data, so a new one needs a row there.
class ArtTest : public QObject
{
    Q_OBJECT
private slots:
    void picture_data();
    void picture();
    void unknownName_isEmpty();
    void crest_hasDesktopIconSizes();
};

void ArtTest::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Pictures on buttons must let the window's face show through their background.
    QTest::addColumn<bool>("blendsWithFace");

    const auto row = [](const char *name, int w, int h, bool blends) {
        QTest::newRow(name) << QString::fromLatin1(name) << QSize(w, h) << blends;
    };
    for (const char *label : { "TITLE", "SUBTITLE", "1ST_LABEL", "2ND_LABEL", "MEMO", "MEMO_EN" })
        row(label, 135, 22, true);
    for (const char *caption : { "FLIP", "SPEAK", "LESSON" })
        row(caption, 98, 22, false);
    for (const char *button :
        { "PAUSE", "STOP", "1ST", "2ND", "NEXT", "PRE", "RANDOM", "DISPLAY", "NORMAL", "FIRST", "LAST" })
        row(button, 48, 48, true);
    row("muteon", 40, 40, true);
    row("muteoff", 40, 40, true);
    row("MASTER", 60, 22, false);
    row("WAVE", 60, 22, false);
    for (const char *lamp : { "RED", "YELLOW", "BLUE" })
        row(lamp, 20, 20, false);
    row("THUMB", 20, 10, false);
    row("BACK", 40, 75, false);
    row("CREST", 32, 32, false);
}

void ArtTest::picture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, blendsWithFace);

    QVERIFY(art::names().contains(name));
    QCOMPARE(art::sizeOf(name), size);

    // The drawing's own canvas is the stated size, so nothing is stretched when rendered.
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);

    const QPixmap single = art::pixmap(name, 1);
    QCOMPARE(single.size(), size);
    QCOMPARE(single.devicePixelRatio(), 1.0);
    const QImage image = single.toImage();
    QVERIFY2(opaqueColours(image) > 1, "the picture is blank");
    // Only the top left pixel is tested, and it must be fully transparent.
    if (blendsWithFace)
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    // Twice the pixels at the same stated size: a label of 135 by 22 becomes 270 by 44 pixels but
    // still takes up 135 by 22 in a layout.
    const QPixmap sharp = art::pixmap(name, 2);
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.deviceIndependentSize().toSize(), size);
}

void ArtTest::unknownName_isEmpty()
{
    // The size must be QSize(0, 0), not a default QSize, which is -1 by -1 and would not compare
    // equal.
    QCOMPARE(art::sizeOf(QStringLiteral("NOSUCH")), QSize(0, 0));
    QVERIFY(art::pixmap(QStringLiteral("NOSUCH"), 1).isNull());
    QCOMPARE(art::pixmap(QStringLiteral("NOSUCH"), 1).size(), QSize(0, 0));
    QVERIFY(art::icon(QStringLiteral("NOSUCH")).isNull());
    // Names are exact: the mute pictures are lower case, the rest capitals.
    QCOMPARE(art::sizeOf(QStringLiteral("MUTEON")), QSize(0, 0));
}

void ArtTest::crest_hasDesktopIconSizes()
{
    const QIcon icon = art::icon(QStringLiteral("CREST"));
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : { 16, 32, 48, 256 }) {
        // The list is checked first because QIcon can scale a larger picture down, so asking for a
        // pixmap alone would not show that a size is missing.
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        QVERIFY(opaqueColours(icon.pixmap(QSize(side, side)).toImage()) > 1);
    }
}

// QPixmap and QIcon need a GUI application, so the guiless main would not do here.
QTEST_MAIN(ArtTest)
#include "ArtTest.moc"
