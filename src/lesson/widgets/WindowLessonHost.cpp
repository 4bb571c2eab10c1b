// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/widgets/WindowLessonHost.h"

#include "Art.h"
#include "deck/widgets/DeckBinding.h"
#include "shell/CommandDispatcher.h"
#include "speech/widgets/SpeechBinding.h"

#include <QLabel>

namespace cardeon::lesson {

WindowLessonHost::WindowLessonHost(shell::MainWindowContext &context, deck::DeckBinding &deck,
    speech::SpeechBinding &speech, const LessonSettings &settings)
    : m_context(context)
    , m_deck(deck)
    , m_speech(speech)
    , m_settings(settings)
{
}

const LessonSettings &WindowLessonHost::settings() const { return m_settings; }

void WindowLessonHost::sendCommand(std::uint16_t id)
{
    if (m_context.commands)
        m_context.commands->send(id);
}

std::uint64_t WindowLessonHost::lastSpeakRequest() const { return m_speech.lastSpeakRequest(); }

std::uint64_t WindowLessonHost::completedThrough() const { return m_speech.completedThrough(); }

int WindowLessonHost::currentPage() const { return m_deck.currentPage(); }

int WindowLessonHost::pageCount() const { return m_deck.pageCount(); }

bool WindowLessonHost::hiddenShown() const { return m_deck.hiddenShown(); }

void WindowLessonHost::nextPage() { m_deck.nextPage(); }

void WindowLessonHost::randomPage() { m_deck.randomPage(); }

void WindowLessonHost::toggleHiddenFields() { m_deck.toggleHiddenFields(); }

void WindowLessonHost::setLamp(Lamp lamp)
{
    if (!m_context.controls || !m_context.controls->indicatorLamp)
        return;
    m_context.controls->indicatorLamp->setPixmap(
        art::pixmap(lamp == Lamp::Yellow ? QStringLiteral("YELLOW") : QStringLiteral("BLUE")));
}

void WindowLessonHost::inform(const QString &text)
{
    if (m_context.messages)
        m_context.messages->inform(text);
}

} // namespace cardeon::lesson
