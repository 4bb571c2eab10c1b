// SPDX-License-Identifier: GPL-3.0-or-later

#include "Art.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <array>

namespace cardeon::art {

namespace {

// Turns a fixed table of named SVG resources into pixmaps and icons. A name is looked up for its
// logical size, that size is scaled to device pixels, and the SVG is drawn into a transparent
// image of that size. A name outside the table has an empty size, which ends in a null pixmap or
// icon instead of an error.
struct Picture
{
    const char *name;
    int width;
    int height;
};

// The stated pixel size of every picture; the SVG files are drawn on exactly these canvases.
constexpr std::array<Picture, 30> pictures { {
    { "TITLE", 135, 22 },
    { "SUBTITLE", 135, 22 },
    { "1ST_LABEL", 135, 22 },
    { "2ND_LABEL", 135, 22 },
    { "MEMO", 135, 22 },
    { "MEMO_EN", 135, 22 },
    { "FLIP", 98, 22 },
    { "SPEAK", 98, 22 },
    { "LESSON", 98, 22 },
    { "PAUSE", 48, 48 },
    { "STOP", 48, 48 },
    { "1ST", 48, 48 },
    { "2ND", 48, 48 },
    { "NEXT", 48, 48 },
    { "PRE", 48, 48 },
    { "RANDOM", 48, 48 },
    { "DISPLAY", 48, 48 },
    { "NORMAL", 48, 48 },
    { "FIRST", 48, 48 },
    { "LAST", 48, 48 },
    { "muteon", 40, 40 },
    { "muteoff", 40, 40 },
    { "MASTER", 60, 22 },
    { "WAVE", 60, 22 },
    { "RED", 20, 20 },
    { "YELLOW", 20, 20 },
    { "BLUE", 20, 20 },
    { "THUMB", 20, 10 },
    { "BACK", 40, 75 },
    { "CREST", 32, 32 },
} };

qreal screenRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString resourcePath(const QString &name) { return QStringLiteral(":/art/%1.svg").arg(name); }

// Returns a null image when the SVG cannot be loaded or the size is empty; pixmap relies on this
// for unknown names.
QImage render(const QString &name, QSize pixels)
{
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the undrawn parts would show noise.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    return image;
}

} // namespace

QStringList names()
{
    QStringList list;
    for (const Picture &p : pictures)
        list.append(QString::fromLatin1(p.name));
    return list;
}

// The comparison is exact and case-sensitive: "muteon" gives 40 x 40, "MUTEON" gives 0 x 0.
QSize sizeOf(const QString &name)
{
    for (const Picture &p : pictures) {
        if (name == QLatin1String(p.name))
            return QSize(p.width, p.height);
    }
    return QSize(0, 0);
}

QPixmap pixmap(const QString &name, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : screenRatio();
    const QSize size = sizeOf(name);
    // toSize rounds to whole pixels: THUMB, 20 x 10, at a ratio of 1.25 is 25 x 12.5 and is drawn
    // at 25 x 13.
    const QImage image = render(name, (QSizeF(size) * ratio).toSize());
    if (image.isNull())
        return QPixmap();
    QPixmap result = QPixmap::fromImage(image);
    // Without the ratio a 48 x 48 picture drawn at 96 x 96 would also be shown twice as large.
    result.setDevicePixelRatio(ratio);
    return result;
}

QIcon icon(const QString &name)
{
    const QSize size = sizeOf(name);
    QIcon result;
    if (size.isEmpty())
        return result;
    // Square pictures (the program icon) get the sizes desktops ask for; others their own and
    // double size.
    QList<QSize> sizes { size, size * 2 };
    if (size.width() == size.height()) {
        sizes.clear();
        for (int side : { 16, 22, 24, 32, 48, 64, 128, 256 })
            sizes.append(QSize(side, side));
    }
    // MASTER, for example, is drawn at 60 x 22 and 120 x 44, each from the SVG, so no size is
    // scaled from another.
    for (const QSize &pixels : sizes)
        result.addPixmap(QPixmap::fromImage(render(name, pixels)));
    return result;
}

} // namespace cardeon::art
