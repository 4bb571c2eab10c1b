// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonHost.h"
#include "shell/MainWindowContext.h"

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::lesson {

// The lesson's outside world in the running program: the main window's command dispatch, the
// deck's page operations, the speech accounting, the lamp and the message boxes. Borrows all of
// them from the lesson binding, which outlives it.
class WindowLessonHost : public LessonHost
{
public:
    WindowLessonHost(shell::MainWindowContext &context, deck::DeckBinding &deck, speech::SpeechBinding &speech,
        const LessonSettings &settings);

    const LessonSettings &settings() const override;
    void sendCommand(std::uint16_t id) override;
    std::uint64_t lastSpeakRequest() const override;
    std::uint64_t completedThrough() const override;
    int currentPage() const override;
    int pageCount() const override;
    bool hiddenShown() const override;
    void nextPage() override;
    void randomPage() override;
    void toggleHiddenFields() override;
    void setLamp(Lamp lamp) override;
    void inform(const QString &text) override;

private:
    shell::MainWindowContext &m_context;
    deck::DeckBinding &m_deck;
    speech::SpeechBinding &m_speech;
    const LessonSettings &m_settings;
};

} // namespace cardeon::lesson
