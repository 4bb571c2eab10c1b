// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/PhraseZoom.h"

#include "deck/PhraseTextSize.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace cardeon::deck {

namespace {

// A field whose lines stand lower, for a band of smaller text above each (furigana), says in its
// viewport's property how large that text is against its own.
constexpr const char *LineBandProperty = "lineBandScale";

int lineHeight(const QPlainTextEdit *field, const QFont &font)
{
    int height = QFontMetrics(font).lineSpacing();
    const double scale = field->viewport()->property(LineBandProperty).toDouble();
    if (scale > 0) {
        QFont small = font;
        small.setPixelSize(std::max(6, int(std::lround(font.pixelSize() * scale))));
        height += int(std::ceil(QFontMetricsF(small).height()));
    }
    return height;
}

// Sets one font on the page fields and keeps its pixel size in the store. Commands and Ctrl with
// the wheel both end in larger() or smaller(), which take the next step from the size now shown,
// apply it and store the result. The first field stands for them all when the size is read.
// readSetting() applies a stored size without writing it back.
const shell::SettingDefinition &sizeSetting = shell::setting::textSize;
// One notch of a wheel; touchpads send smaller steps that add up to it.
constexpr int WheelNotch = 120;

} // namespace

PhraseZoom::PhraseZoom(std::vector<QPlainTextEdit *> fields, shell::SettingsStore *settings, QObject *parent)
    : QObject(parent)
    , m_fields(std::move(fields))
    , m_settings(settings)
{
    // The fields' own size is the one they take from the window, whatever size they show now.
    if (!m_fields.empty() && m_fields.front()) {
        // The parent's font is taken because a field may already carry a font of its own.
        const QWidget *around = m_fields.front()->parentWidget();
        m_normalFont = around ? around->font() : m_fields.front()->font();
    }
    // Wheel turns reach a field's viewport, which scrolls unless the turn is taken first; its
    // size changes with the window's.
    for (QPlainTextEdit *field : m_fields) {
        if (field)
            field->viewport()->installEventFilter(this);
    }
}

void PhraseZoom::readSetting()
{
    std::int32_t stored = sizeSetting.dwordDefault;
    if (m_settings)
        m_settings->readDword(sizeSetting, stored);
    m_chosen = PhraseTextSize::fromStored(stored);
    showChosenSize();
}

int PhraseZoom::pixelSize() const
{
    const QPlainTextEdit *field = m_fields.empty() ? nullptr : m_fields.front();
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() would return
    // -1.
    return QFontInfo(field ? field->font() : m_normalFont).pixelSize();
}

bool PhraseZoom::fitsTwoLines(int pixels) const
{
    QFont font = m_normalFont;
    font.setPixelSize(pixels);
    for (const QPlainTextEdit *field : m_fields) {
        const int twoLines = 2 * lineHeight(field, font);
        // The text's room inside the frame; the fields wrap their lines, so no scroll bar takes
        // from it. A field not laid out yet has none, and the size is checked once it has.
        const int room = field ? field->contentsRect().height() : 0;
        if (room <= 0)
            continue;
        const auto margin = static_cast<int>(std::ceil(field->document()->documentMargin()));
        if (twoLines + 2 * margin > room)
            return false;
    }
    return true;
}

void PhraseZoom::larger()
{
    const int next = PhraseTextSize::larger(pixelSize());
    if (next == pixelSize() || !fitsTwoLines(next))
        return;
    m_chosen = next;
    setPixelSize(next);
    if (m_settings)
        m_settings->writeDword(sizeSetting, m_chosen);
}

void PhraseZoom::smaller()
{
    m_chosen = PhraseTextSize::smaller(pixelSize());
    setPixelSize(m_chosen);
    if (m_settings)
        m_settings->writeDword(sizeSetting, m_chosen);
}

void PhraseZoom::normal()
{
    m_chosen = 0;
    showChosenSize();
    if (m_settings)
        m_settings->writeDword(sizeSetting, 0);
}

void PhraseZoom::showChosenSize()
{
    if (m_chosen == 0) {
        for (QPlainTextEdit *field : m_fields) {
            if (field)
                field->setFont(m_normalFont);
        }
        return;
    }
    int pixels = m_chosen;
    while (pixels > PhraseTextSize::Smallest && !fitsTwoLines(pixels))
        pixels = PhraseTextSize::smaller(pixels);
    if (pixels != pixelSize())
        setPixelSize(pixels);
}

void PhraseZoom::setPixelSize(int pixels)
{
    // Starting from the normal font each time changes the size and nothing else.
    QFont font = m_normalFont;
    font.setPixelSize(pixels);
    for (QPlainTextEdit *field : m_fields) {
        if (field)
            field->setFont(font);
    }
}

bool PhraseZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize
        || (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == LineBandProperty)) {
        showChosenSize();
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier))
        return false;
    m_wheelRest += wheel->angleDelta().y();
    while (m_wheelRest >= WheelNotch) {
        m_wheelRest -= WheelNotch;
        larger();
    }
    while (m_wheelRest <= -WheelNotch) {
        m_wheelRest += WheelNotch;
        smaller();
    }
    return true;
}

} // namespace cardeon::deck
