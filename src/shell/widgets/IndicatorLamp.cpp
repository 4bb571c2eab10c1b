// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/IndicatorLamp.h"

#include "Art.h"

#include <QLabel>

namespace cardeon::shell {

namespace {

// Derives one lamp colour from two reported flags and shows it on a label as a picture and as a
// description for screen readers. Each report stores its flag and then redraws, so the colour is
// computed afresh and cannot disagree with the flags.
QString pictureOf(IndicatorLamp::Colour colour)
{
    switch (colour) {
    case IndicatorLamp::Colour::Red:
        return QStringLiteral("RED");
    case IndicatorLamp::Colour::Yellow:
        return QStringLiteral("YELLOW");
    case IndicatorLamp::Colour::Blue:
        break;
    }
    return QStringLiteral("BLUE");
}

} // namespace

IndicatorLamp::IndicatorLamp(QObject *parent)
    : QObject(parent)
{
}

void IndicatorLamp::showOn(QLabel *label)
{
    m_label = label;
    // Only the description is set here, so the label's picture is left alone.
    describe();
}

IndicatorLamp::Colour IndicatorLamp::colour() const { return colourFor(m_audioPlaying, m_lessonActive); }

IndicatorLamp::Colour IndicatorLamp::colourFor(bool audioPlaying, bool lessonActive)
{
    // Audio wins over the lesson: with both on, the lamp is red.
    if (audioPlaying)
        return Colour::Red;
    return lessonActive ? Colour::Yellow : Colour::Blue;
}

void IndicatorLamp::setAudioPlaying(bool playing)
{
    m_audioPlaying = playing;
    show();
}

void IndicatorLamp::setLessonActive(bool active)
{
    m_lessonActive = active;
    show();
}

// Set on every report, like the picture changes it stands for, so a watcher sees each one.
void IndicatorLamp::show()
{
    // The guarded pointer turns null when the label is deleted. Reports without a label still
    // update the flags.
    if (m_label)
        m_label->setPixmap(art::pixmap(pictureOf(colour())));
    describe();
}

void IndicatorLamp::describe()
{
    if (!m_label)
        return;
    switch (colour()) {
    case Colour::Red:
        m_label->setAccessibleDescription(tr("読み上げ中"));
        break;
    case Colour::Yellow:
        m_label->setAccessibleDescription(tr("レッスン中"));
        break;
    case Colour::Blue:
        m_label->setAccessibleDescription(tr("待機中"));
        break;
    }
}

} // namespace cardeon::shell
