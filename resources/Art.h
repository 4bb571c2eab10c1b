#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace cardeon::art {

// The program's pictures, by name ("TITLE", "PAUSE", "muteon", "CREST", ...), drawn from the SVG
// resources at their stated pixel size and sharp on high-density screens.
QSize sizeOf(const QString &name);
QPixmap pixmap(const QString &name, qreal devicePixelRatio = 0); // 0: the primary screen's ratio
QIcon icon(const QString &name);

} // namespace cardeon::art
