// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace cardeon::shell {

// Dialog units of a font: a quarter of its mean Latin letter width across, an eighth of its line
// height down, so a dialog laid out in them keeps its proportions with any font. Pixels are
// rounded to the nearest, as the conversion of dialog templates does.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);

    int x(int units) const;
    int y(int units) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;

private:
    int m_baseX = 6;
    int m_baseY = 13;
};

} // namespace cardeon::shell
