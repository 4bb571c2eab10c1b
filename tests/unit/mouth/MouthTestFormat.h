// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthPoint.h"
#include "mouth/MouthRecord.h"
#include "mouth/PointList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace cardeon::mouth::testing {

inline MouthRecord recordFrom(const QList<int> &bytes)
{
    const auto b = [&](int i) { return static_cast<std::uint8_t>(bytes.value(i)); };
    return { b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7) };
}

inline QString pointText(MouthPoint p) { return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y); }

// "(1,2) (3,4)" -> points; the tables write outlines as they are printed.
inline QList<MouthPoint> parsePoints(const QString &text)
{
    QList<MouthPoint> points;
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QStringList parts = compact.split(QStringLiteral(")("), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        const QStringList xy = part.split(QLatin1Char(','));
        points.append({ xy.value(0).toInt(), xy.value(1).toInt() });
    }
    return points;
}

// Doubles shown with all their digits, so an exact comparison prints both values on failure.
inline QString exact(double value) { return QString::number(value, 'g', 17); }

} // namespace cardeon::mouth::testing
