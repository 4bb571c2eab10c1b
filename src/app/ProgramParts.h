// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonClock.h"
#include "shell/widgets/WindowSubsystems.h"
#include "study/StudyClock.h"

#include <QString>

#include <memory>

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::import {
class ImportBinding;
}
namespace cardeon::lesson {
class LessonBinding;
}
namespace cardeon::lessonexport {
class LessonExportBinding;
}
namespace cardeon::recording {
class ShadowingBinding;
}
namespace cardeon::shell {
class MainWindow;
struct SettingsBlock;
class SettingsStore;
class UserMessages;
} // namespace cardeon::shell
namespace cardeon::speech {
class CompanionBinding;
class SpeechBinding;
} // namespace cardeon::speech
namespace cardeon::study {
class StudyBinding;
class StudyClock;
class StudyThread;
} // namespace cardeon::study
namespace cardeon::volume {
class VolumeBinding;
}

namespace cardeon::app {

// Services the program builds for itself unless a test hands in its own.
struct ProgramServices
{
    std::unique_ptr<lesson::LessonClock> lessonClock; // none: the event loop's timers
    const study::StudyClock *studyClock = nullptr; // none: the system's clock
    QString studyDatabase; // empty: the learner's own study database
};

// The program's composition: builds the services (speech engine, mixer, lesson clock, the
// desktop's file dialogs) and every subsystem's binding over the main window, hands each one the
// controls and services it uses, and wires them to one another. The window drives the steps.
class ProgramParts : public shell::WindowSubsystems
{
public:
    ProgramParts(shell::SettingsStore &settings, shell::SettingsBlock &settingsBlock, shell::UserMessages &messages,
        ProgramServices services = {});
    ~ProgramParts() override;

    // The program's main window with its subsystems, not yet created.
    static std::unique_ptr<shell::MainWindow> makeMainWindow(shell::SettingsStore &settings,
        shell::SettingsBlock &settingsBlock, shell::UserMessages &messages, ProgramServices services = {});
    // The study and the lessons as the window keeps them: for tests that look behind the window.
    study::StudyThread &study() const { return *m_studyThread; }
    study::StudyBinding &studyBinding() const { return *m_study; }
    lesson::LessonBinding &lessonBinding() const { return *m_lesson; }

    void create(shell::MainWindow &window) override;
    void showMuteState() override;
    void loadDeck() override;
    bool setUpVoices() override;
    void createVolumeKnobs(shell::MainWindow &window) override;
    void readLessonSettings() override;
    void startCompanion() override;
    void openDeckFile(const QString &path) override;
    void endLessonForClose() override;
    void stopSpeechForClose() override;
    QString dataFilePath() const override;
    void writeExitRecord() override;
    void closeVoice() override;

private:
    void createBindings(shell::MainWindow &window);
    void wire(shell::MainWindow &window);

    shell::SettingsStore &m_settings;
    shell::SettingsBlock &m_settingsBlock;
    shell::UserMessages &m_messages;
    std::unique_ptr<lesson::LessonClock> m_lessonClock;
    std::unique_ptr<study::StudyClock> m_systemStudyClock;
    std::unique_ptr<study::StudyThread> m_studyThread;
    // Later bindings use earlier ones: they are released in reverse order.
    std::unique_ptr<deck::DeckBinding> m_deck;
    std::unique_ptr<volume::VolumeBinding> m_volume;
    std::unique_ptr<speech::SpeechBinding> m_speech;
    std::unique_ptr<lesson::LessonBinding> m_lesson;
    std::unique_ptr<lessonexport::LessonExportBinding> m_export;
    std::unique_ptr<study::StudyBinding> m_study;
    std::unique_ptr<speech::CompanionBinding> m_companion;
    std::unique_ptr<recording::ShadowingBinding> m_shadowing;
    std::unique_ptr<import::ImportBinding> m_import;
};

} // namespace cardeon::app
