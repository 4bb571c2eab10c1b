// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/widgets/WindowLessonHost.h"

#include "deck/widgets/DeckBinding.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/UserMessages.h"
#include "speech/widgets/SpeechBinding.h"

#include <utility>

namespace cardeon::lesson {

// Carries out a lesson's requests in the main window and answers its questions about it. Speaking,
// changing the voice and stopping go out as commands, while page operations go straight to the
// deck and request numbers are read from the speech binding. It keeps no lesson state of its own:
// each answer is fetched at the moment of the call, and the settings are a reference to the
// owner's values.
WindowLessonHost::WindowLessonHost(deck::DeckBinding &deck, speech::SpeechBinding &speech,
    shell::CommandDispatcher &commands, shell::UserMessages &messages, const LessonSettings &settings,
    std::function<void(bool)> reportActive)
    : m_deck(deck)
    , m_speech(speech)
    , m_commands(commands)
    , m_messages(messages)
    , m_settings(settings)
    , m_reportActive(std::move(reportActive))
{
}

const LessonSettings &WindowLessonHost::settings() const { return m_settings; }

void WindowLessonHost::speak(PageLanguage language)
{
    // Any language other than First is sent as the second one.
    m_commands.send(language == PageLanguage::First ? shell::CommandId::SpeakFirst : shell::CommandId::SpeakSecond);
}

void WindowLessonHost::useSecondVoice() { m_commands.send(shell::CommandId::UseSecondVoice); }

void WindowLessonHost::stopSpeech() { m_commands.send(shell::CommandId::StopSpeech); }

std::uint64_t WindowLessonHost::lastSpeakRequest() const { return m_speech.lastSpeakRequest(); }

std::uint64_t WindowLessonHost::completedThrough() const { return m_speech.completedThrough(); }

int WindowLessonHost::currentPage() const { return m_deck.currentPage(); }

int WindowLessonHost::pageCount() const { return m_deck.pageCount(); }

bool WindowLessonHost::hiddenShown() const { return m_deck.hiddenShown(); }

void WindowLessonHost::nextPage() { m_deck.nextPage(); }

void WindowLessonHost::randomPage() { m_deck.randomPage(); }

void WindowLessonHost::goToPage(int page) { m_deck.goToPage(page); }

// Takes no wanted state, so a caller that needs the fields shown has to look at hiddenShown()
// first.
void WindowLessonHost::toggleHiddenFields() { m_deck.toggleHiddenFields(); }

void WindowLessonHost::setUnderWay(bool underWay)
{
    // The callback may be empty, and calling an empty std::function would throw.
    if (m_reportActive)
        m_reportActive(underWay);
}

void WindowLessonHost::inform(const QString &text) { m_messages.inform(text); }

} // namespace cardeon::lesson
