// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace cardeon::shell {

// Measures a font once and converts dialog units to pixels from the two stored measures.
DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters over 26 give twice the mean width, and the halving rounds: 312 pixels give
    // 12, then 6.
    m_baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

// Adding half the divisor rounds: 31 units at base 6 give 47.
int DialogUnits::x(int units) const { return (units * m_baseX + 2) / 4; }

int DialogUnits::y(int units) const { return (units * m_baseY + 4) / 8; }

QRect DialogUnits::rect(int left, int top, int width, int height) const
{
    return { x(left), y(top), x(width), y(height) };
}

QSize DialogUnits::size(int width, int height) const { return { x(width), y(height) }; }

} // namespace cardeon::shell
