// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>

namespace cardeon::speech {

// A plain text field's layout that leaves a band above every line for the furigana, about half
// the text's height. The lines keep their text; they only sit lower, so the caret, selection,
// hit testing and scrolling all follow. QPlainTextEdit heeds no line height of a block format,
// so the lines are moved after each layout, the first time the view asks for the block.
class RaisedLineLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    explicit RaisedLineLayout(QTextDocument *document);

    void setRaised(bool raised);
    bool raised() const { return m_raised; }
    // The height of the band above each line for the document's font, 0 when not raised.
    qreal band() const;

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    void raiseLines(const QTextBlock &block) const;

    bool m_raised = false;
    mutable QFont m_bandFont;
    mutable qreal m_band = -1;
};

// How large the readings are against the text under them.
inline constexpr double FuriganaScale = 0.5;

// The font of the readings above a text in `font`: the same face at half its size.
QFont furiganaFont(const QFont &font);

} // namespace cardeon::speech
