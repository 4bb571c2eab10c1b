// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace cardeon::art {

// The program's pictures, by name ("TITLE", "PAUSE", "muteon", "CREST", ...), drawn from the SVG
// resources at their stated pixel size and sharp on high-density screens. Each call renders
// afresh; nothing is cached, so there is no shared state.
QStringList names();
QSize sizeOf(const QString &name); // 0 x 0 for a name that is not one of the pictures
QPixmap pixmap(const QString &name, qreal devicePixelRatio = 0); // 0: the primary screen's ratio
QIcon icon(const QString &name);

} // namespace cardeon::art
