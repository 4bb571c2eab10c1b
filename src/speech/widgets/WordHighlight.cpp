// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/WordHighlight.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace cardeon::speech {

namespace {

// Shows the word being heard as an extra selection in the followed field. follow stores the field
// and its request serial; showWord drops words of other requests, or any while paused or switched
// off, then cuts the span to the text, marks it and scrolls to it. clear takes away only the mark,
// so a pause keeps the request, while stopFollowing forgets field and serial too.
const shell::SettingDefinition &switchSetting = shell::setting::highlightWords;

// A marker pen's yellow under dark text, readable whatever the desktop's colours.
QTextCharFormat markFormat()
{
    QTextCharFormat format;
    format.setBackground(QColor(255, 226, 102));
    format.setForeground(QColor(0, 0, 0));
    return format;
}

} // namespace

WordHighlight::WordHighlight(shell::SettingsStore *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

void WordHighlight::readSetting()
{
    // Without a settings store the default decides; any nonzero value means on.
    std::int32_t stored = switchSetting.dwordDefault;
    if (m_settings)
        m_settings->readDword(switchSetting, stored);
    m_switchedOn = stored != 0;
}

void WordHighlight::switchOnOrOff()
{
    m_switchedOn = !m_switchedOn;
    if (m_settings)
        m_settings->writeDword(switchSetting, m_switchedOn ? 1 : 0);
    if (!m_switchedOn)
        clear();
}

void WordHighlight::follow(QPlainTextEdit *field, std::uint64_t serial)
{
    // Also cuts the old textChanged connection, or an edit in the former field would end the new
    // request.
    stopFollowing();
    if (!field || serial == 0)
        return;
    m_field = field;
    m_serial = serial;
    // An edit or a new page makes the spans name other text.
    m_textWatch = connect(field, &QPlainTextEdit::textChanged, this, &WordHighlight::stopFollowing);
}

void WordHighlight::showWord(std::uint64_t serial, int start, int length)
{
    if (!m_switchedOn || m_paused || !m_field || serial != m_serial || m_serial == 0)
        return;
    const int size = m_field->document()->characterCount() - 1; // without the closing paragraph mark
    if (start < 0 || length <= 0 || start >= size)
        return;
    // A span past the end is cut: start 8 and length 5 in a text of 10 units mark 8 to 10.
    const int end = std::min(start + length, size);
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(m_field->document());
    mark.cursor.setPosition(start);
    mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
    mark.format = markFormat();
    m_field->setExtraSelections({ mark });
    m_marked = std::pair { start, end - start };
    keepInView(start, end);
}

// The field scrolls by whole lines until the word stands inside it, the least it must; the
// learner's caret and selection stay where they are.
void WordHighlight::keepInView(int start, int end)
{
    QScrollBar *bar = m_field->verticalScrollBar();
    const int height = m_field->viewport()->height();
    if (!bar || height <= 0)
        return;
    QTextCursor first(m_field->document());
    first.setPosition(start);
    QTextCursor last(m_field->document());
    last.setPosition(std::max(start, end - 1)); // the word's last character, not the line after it
    // The scroll range bounds the steps, so the loop ends even if the word never fits.
    for (int steps = bar->maximum() - bar->minimum(); steps > 0; --steps) {
        const QRect top = m_field->cursorRect(first);
        const QRect bottom = m_field->cursorRect(last);
        // The word's top goes first: one taller than the view stops with its first line at the
        // upper edge, as scrolling down needs a top above 0.
        if (top.top() < 0 && bar->value() > bar->minimum())
            bar->setValue(bar->value() - 1);
        else if (bottom.bottom() >= height && top.top() > 0 && bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
        else
            break;
    }
}

void WordHighlight::speechEnded(std::uint64_t completedThrough)
{
    if (m_serial != 0 && completedThrough >= m_serial)
        stopFollowing();
}

void WordHighlight::speechStopped()
{
    stopFollowing();
    // A stop also ends a pause, or the next request would get no marks.
    m_paused = false;
}

void WordHighlight::setPaused(bool paused)
{
    m_paused = paused;
    if (paused)
        clear();
}

void WordHighlight::clear()
{
    // Only a mark set here is removed; without one the field's extra selections stay untouched.
    if (m_field && m_marked)
        m_field->setExtraSelections({});
    m_marked.reset();
}

void WordHighlight::stopFollowing()
{
    clear();
    disconnect(m_textWatch);
    m_field.clear();
    m_serial = 0;
}

} // namespace cardeon::speech
