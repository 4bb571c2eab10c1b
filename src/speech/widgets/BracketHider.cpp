// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/BracketHider.h"

#include "speech/WrittenReading.h"

#include <QFont>

namespace cardeon::speech {

namespace {

QTextCharFormat hiddenFormat()
{
    QTextCharFormat format;
    QFont tiny;
    tiny.setPixelSize(1);
    format.setFont(tiny, QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(-1);
    format.setForeground(Qt::transparent);
    return format;
}

} // namespace

BracketHider::BracketHider(QTextDocument *document)
    : QSyntaxHighlighter(static_cast<QObject *>(document))
    , m_document(document)
{
}

void BracketHider::setHiding(bool hiding)
{
    if (hiding == m_hiding)
        return;
    m_hiding = hiding;
    watch();
}

void BracketHider::textChanged(bool hasWrittenReadings)
{
    m_hasWrittenReadings = hasWrittenReadings;
    watch();
}

// Only a text with brackets to hide is watched: a highlighter lays out each change once more.
void BracketHider::watch()
{
    QTextDocument *wanted = m_hiding && m_hasWrittenReadings ? m_document.data() : nullptr;
    // Attaching redraws the text, which tells of a change of it: that comes back here.
    if (document() == wanted || m_attaching)
        return;
    m_attaching = true;
    setDocument(wanted);
    // At once, not at the next turn of the event loop: the page shows without its brackets.
    if (wanted)
        rehighlight();
    m_attaching = false;
}

void BracketHider::highlightBlock(const QString &text)
{
    if (!m_hiding)
        return;
    static const QTextCharFormat hidden = hiddenFormat();
    for (const WrittenReading &r : writtenReadings(text)) {
        setFormat(r.hiddenStart, r.start - r.hiddenStart, hidden);
        setFormat(r.start + r.length, r.markupEnd - r.start - r.length, hidden);
    }
}

} // namespace cardeon::speech
