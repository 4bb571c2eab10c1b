// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/PhraseZoom.h"

#include "deck/PhraseTextSize.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace cardeon::deck {

namespace {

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
    // Wheel turns reach a field's viewport, which scrolls unless the turn is taken first.
    for (QPlainTextEdit *field : m_fields) {
        if (field)
            field->viewport()->installEventFilter(this);
    }
}

void PhraseZoom::readSetting()
{
    // Without a store the setting's default is what gets converted below.
    std::int32_t stored = sizeSetting.dwordDefault;
    if (m_settings)
        m_settings->readDword(sizeSetting, stored);
    const int pixels = PhraseTextSize::fromStored(stored);
    // A 0 from the conversion means no size to apply, so the fields keep their font.
    if (pixels != 0)
        setPixelSize(pixels);
}

int PhraseZoom::pixelSize() const
{
    const QPlainTextEdit *field = m_fields.empty() ? nullptr : m_fields.front();
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() would return
    // -1.
    return QFontInfo(field ? field->font() : m_normalFont).pixelSize();
}

void PhraseZoom::larger()
{
    setPixelSize(PhraseTextSize::larger(pixelSize()));
    if (m_settings)
        m_settings->writeDword(sizeSetting, pixelSize());
}

void PhraseZoom::smaller()
{
    setPixelSize(PhraseTextSize::smaller(pixelSize()));
    if (m_settings)
        m_settings->writeDword(sizeSetting, pixelSize());
}

void PhraseZoom::normal()
{
    for (QPlainTextEdit *field : m_fields) {
        if (field)
            field->setFont(m_normalFont);
    }
    // Stores 0 instead of the size in pixels, so no fixed size is recorded for the normal font.
    if (m_settings)
        m_settings->writeDword(sizeSetting, 0);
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
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // The remainder carries over between events: three turns of 50 make 150, which gives one
    // larger() and leaves 30. A single turn of 240 gives two steps.
    m_wheelRest += wheel->angleDelta().y();
    while (m_wheelRest >= WheelNotch) {
        m_wheelRest -= WheelNotch;
        larger();
    }
    while (m_wheelRest <= -WheelNotch) {
        m_wheelRest += WheelNotch;
        smaller();
    }
    // Taken even when no full notch was reached, or the text would scroll during a slow zoom.
    return true;
}

} // namespace cardeon::deck
