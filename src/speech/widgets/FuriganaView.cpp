// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/FuriganaView.h"

#include "speech/widgets/BracketHider.h"
#include "speech/widgets/RaisedLineLayout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace cardeon::speech {

// Gives a text field a document whose lines can be raised, and draws readings into the bands this
// opens. Text changes run readText(), which stores the runs in m_runs; each paint of the viewport
// turns those runs into boxes from the current layout and draws them before the field paints its
// text. Focus changes only switch the bracket hiding. setShown() turns all of it on or off, and
// while it is off no runs are kept.
FuriganaView::FuriganaView(QPlainTextEdit *field, Readings readings, QObject *parent)
    : QObject(parent)
    , m_field(field)
    , m_readings(std::move(readings))
{
    // The text is taken out before the document is swapped, as the new one starts empty, and put
    // back afterwards.
    const QString text = field->toPlainText();
    auto *document = new QTextDocument(field);
    m_layout = new RaisedLineLayout(document);
    // QPlainTextEdit accepts only a document with a QPlainTextDocumentLayout, so the layout has to
    // be in place before setDocument().
    document->setDocumentLayout(m_layout);
    document->setDefaultFont(field->font());
    field->setDocument(document);
    field->setPlainText(text);
    m_hider = new BracketHider(document);
    // Two filters are needed: focus events arrive at the field, paint events at its viewport.
    field->installEventFilter(this);
    field->viewport()->installEventFilter(this);
    // Connected last, so that refilling the field above doesn't trigger readText(), which needs
    // m_hider.
    connect(field, &QPlainTextEdit::textChanged, this, &FuriganaView::readText);
}

FuriganaView::~FuriganaView() = default;

void FuriganaView::setShown(bool shown)
{
    if (shown == m_shown || !m_field)
        return;
    // Set before the calls below, since updateHiding() and readText() both read it.
    m_shown = shown;
    m_layout->setRaised(shown);
    // The text size leaves room for two whole lines with their furigana.
    m_field->viewport()->setProperty("lineBandScale", shown ? QVariant(FuriganaScale) : QVariant());
    updateHiding();
    readText();
}

void FuriganaView::readText()
{
    const QString text = m_field ? m_field->toPlainText() : QString();
    // The runs hold positions in exactly this text, so they are replaced whole at each change;
    // when hidden, the reader isn't asked at all.
    m_runs = m_shown ? m_readings(text) : std::vector<Furigana>();
    m_hider->textChanged(m_shown && text.contains(u'['));
    if (m_field)
        m_field->viewport()->update();
}

// While the learner edits the field (it has the focus) the deck's text shows as it is.
void FuriganaView::updateHiding() { m_hider->setHiding(m_shown && m_field && !m_field->hasFocus()); }

bool FuriganaView::eventFilter(QObject *watched, QEvent *event)
{
    // The readings go onto the field's background before its text is drawn over it: the bands
    // they sit in hold no text, so nothing covers them.
    if (m_field && m_shown && watched == m_field->viewport() && event->type() == QEvent::Paint)
        paintReadings(m_field->viewport());
    if (m_field && watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updateHiding();
    // The paint event is passed on, so the field still draws its own text over the readings.
    return QObject::eventFilter(watched, event);
}

// Worked out anew at each call from the caret's place in the viewport, which is how the boxes
// follow scrolling and rewrapping without being told.
std::vector<FuriganaView::Box> FuriganaView::boxes() const
{
    std::vector<Box> out;
    if (!m_field || !m_shown)
        return out;
    const QTextDocument *document = m_field->document();
    const qreal band = m_layout->band();
    for (const Furigana &run : m_runs) {
        const QTextBlock block = document->findBlock(run.start);
        const QTextLayout *layout = block.layout();
        if (!block.isValid() || !block.isVisible() || !layout || layout->lineCount() == 0)
            continue;
        int at = run.start - block.position();
        // A block's length counts its closing separator, so one is taken off to keep the run
        // within the visible text.
        const int end = std::min(at + run.length, block.length() - 1);
        // Counts the reading's characters already handed out. With 4 kanji, a 6-character reading
        // and a line break after the first kanji, the first line gets 6 * 1 / 4 = 1 character and
        // the last line the remaining 5, so rounding loses none.
        int readingAt = 0;
        while (at < end) {
            const QTextLine line = layout->lineForTextPosition(at);
            if (!line.isValid())
                break;
            const int lineEnd = std::min(end, line.textStart() + line.textLength());
            QTextCursor cursor(m_field->document());
            cursor.setPosition(block.position() + at);
            const QRect caret = m_field->cursorRect(cursor);
            const qreal x0 = caret.left();
            const qreal x1 = x0 + line.cursorToX(lineEnd) - line.cursorToX(at);
            // A run cut by the end of a line takes its share of the reading on each line.
            const int share = lineEnd >= end ? int(run.reading.size()) - readingAt
                                             : int(run.reading.size() * (lineEnd - at) / std::max(1, end - at));
            Box box;
            box.start = block.position() + at;
            box.length = lineEnd - at;
            box.reading = run.reading.mid(readingAt, share);
            box.kanjiBox = QRectF(x0, caret.top(), x1 - x0, line.height());
            box.readingBox = QRectF(x0, caret.top() - band, x1 - x0, band);
            readingAt += share;
            out.push_back(box);
            // A line that takes no character would leave the position where it is and loop
            // forever.
            if (lineEnd <= at)
                break;
            at = lineEnd;
        }
    }
    return out;
}

void FuriganaView::paintReadings(QWidget *viewport) const
{
    QPainter painter(viewport);
    const QFont font = furiganaFont(m_field->font());
    // The cache is keyed by the reading alone, so shapes made for another font must be dropped
    // before any lookup.
    if (font != m_drawnFont) {
        m_drawn.clear();
        m_drawnFont = font;
    }
    painter.setFont(font);
    painter.setPen(m_field->palette().color(QPalette::Text));
    for (const Box &box : boxes()) {
        // A share can round down to nothing: one character over two kanji split across lines gives
        // 1 * 1 / 2 = 0 on the first line, and the second line shows it.
        if (!box.readingBox.intersects(viewport->rect()) || box.reading.isEmpty())
            continue;
        // Each reading is shaped once for the font, not at every paint.
        auto drawn = m_drawn.find(box.reading);
        if (drawn == m_drawn.end()) {
            QStaticText text(box.reading);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font);
            drawn = m_drawn.insert(box.reading, text);
        }
        const QSizeF size = drawn->size();
        // Squeezed to its kanji's width, a reading never reaches over the kana beside them.
        const qreal width = box.readingBox.width();
        // A reading 30 wide over kanji 20 wide is scaled by 20 / 30; one 12 wide keeps 1.0 and is
        // centred.
        const qreal squeeze = size.width() > width && size.width() > 0 ? width / size.width() : 1.0;
        const QPointF at(box.readingBox.center().x() - size.width() * squeeze / 2,
            box.readingBox.top() + (box.readingBox.height() - size.height()) / 2);
        // Only the width is scaled. The painter is moved to the spot first and draws at the
        // origin, because otherwise the scaling would shift the position too.
        if (squeeze < 1.0) {
            painter.save();
            painter.translate(at);
            painter.scale(squeeze, 1.0);
            painter.drawStaticText(QPointF(0, 0), *drawn);
            painter.restore();
        } else {
            painter.drawStaticText(at, *drawn);
        }
    }
}

} // namespace cardeon::speech
