// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonHost.h"

#include <functional>

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::shell {
class CommandDispatcher;
class UserMessages;
} // namespace cardeon::shell
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::lesson {

// The lesson's outside world in the running program: speech through the main window's commands
// (so their guards hold for a lesson too), the deck's page operations, the speech accounting and
// the message boxes; whether a lesson is under way goes to whoever listens. Borrows all of them
// from the lesson binding, which outlives it.
class WindowLessonHost : public LessonHost
{
public:
    // reportActive(true) when a lesson is under way, (false) when it has ended.
    WindowLessonHost(deck::DeckBinding &deck, speech::SpeechBinding &speech, shell::CommandDispatcher &commands,
        shell::UserMessages &messages, const LessonSettings &settings, std::function<void(bool)> reportActive);

    const LessonSettings &settings() const override;
    void speak(PageLanguage language) override;
    void useSecondVoice() override;
    void stopSpeech() override;
    std::uint64_t lastSpeakRequest() const override;
    std::uint64_t completedThrough() const override;
    int currentPage() const override;
    int pageCount() const override;
    bool hiddenShown() const override;
    void nextPage() override;
    void randomPage() override;
    void goToPage(int page) override;
    void toggleHiddenFields() override;
    void setUnderWay(bool underWay) override;
    void inform(const QString &text) override;

private:
    deck::DeckBinding &m_deck;
    speech::SpeechBinding &m_speech;
    shell::CommandDispatcher &m_commands;
    shell::UserMessages &m_messages;
    const LessonSettings &m_settings;
    std::function<void(bool)> m_reportActive;
};

} // namespace cardeon::lesson
