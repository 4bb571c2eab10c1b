// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/RaisedLineLayout.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace cardeon::speech {

QFont furiganaFont(const QFont &font)
{
    QFont small = font;
    if (font.pixelSize() > 0)
        small.setPixelSize(std::max(6, int(std::lround(font.pixelSize() * FuriganaScale))));
    else
        small.setPointSizeF(std::max(4.5, font.pointSizeF() * FuriganaScale));
    return small;
}

RaisedLineLayout::RaisedLineLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

void RaisedLineLayout::setRaised(bool raised)
{
    if (raised == m_raised)
        return;
    m_raised = raised;
    // Laid out afresh: the lines go back to their places, and are raised again when asked for.
    documentChanged(0, 0, document()->characterCount());
}

qreal RaisedLineLayout::band() const
{
    if (!m_raised)
        return 0;
    // Asked for at every block the view draws: measured once for each font.
    const QFont font = document()->defaultFont();
    if (font != m_bandFont || m_band < 0) {
        m_bandFont = font;
        m_band = std::ceil(QFontMetricsF(furiganaFont(font)).height());
    }
    return m_band;
}

QRectF RaisedLineLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (block.isValid() && m_raised) {
        ensureBlockLayout(block);
        raiseLines(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void RaisedLineLayout::raiseLines(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    const qreal lift = band();
    // A fresh layout puts the first line at the block's top; a raised one has moved it down.
    if (!layout || layout->lineCount() == 0 || lift <= 0 || layout->lineAt(0).y() >= lift - 0.5)
        return;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        line.setPosition(QPointF(line.position().x(), line.position().y() + lift * (i + 1)));
    }
}

} // namespace cardeon::speech
