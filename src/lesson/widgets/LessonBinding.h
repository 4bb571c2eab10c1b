// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonSettings.h"
#include "shell/MainWindowContext.h"

#include <QObject>

#include <memory>

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::lesson {

class LessonRunner;
class TimerLessonClock;
class WindowLessonHost;

// Lessons as the main window sees it: the start and stop commands, the settings dialog, and
// the clean end of a running lesson when the window closes. Owns the lesson values in memory
// and the runner.
class LessonBinding : public QObject
{
    Q_OBJECT
public:
    LessonBinding(shell::MainWindowContext &context, deck::DeckBinding &deck, speech::SpeechBinding &speech,
        QObject *parent = nullptr);
    ~LessonBinding() override;

    void readSettings(); // creation step: the fourteen lesson values
    bool running() const;
    void endForClose();

    const LessonSettings &settings() const { return m_settings; }

private:
    void stop();
    void openSettingsDialog();

    shell::MainWindowContext &m_context;
    LessonSettings m_settings;
    std::unique_ptr<WindowLessonHost> m_host;
    std::unique_ptr<TimerLessonClock> m_clock;
    std::unique_ptr<LessonRunner> m_runner;
};

} // namespace cardeon::lesson
