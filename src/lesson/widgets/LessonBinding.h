// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonSettings.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <vector>

class QWidget;

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
class UserMessages;
} // namespace cardeon::shell
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::lesson {

class LessonClock;
class LessonRunner;
class WindowLessonHost;

// Lessons as the main window sees it: the start commands, the settings dialog, the stop of a
// running lesson, and its clean end when the window closes. Owns the lesson values in memory,
// the runner and its clock; borrows the deck and speech bindings, which outlive it.
class LessonBinding : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        shell::SettingsStore &settings;
        shell::CommandDispatcher &commands;
        shell::UserMessages &messages;
    };

    // dialogOwner is the window the settings dialog belongs to.
    LessonBinding(deck::DeckBinding &deck, speech::SpeechBinding &speech, const Services &services,
        std::unique_ptr<LessonClock> clock, QWidget *dialogOwner, QObject *parent = nullptr);
    ~LessonBinding() override;

    void readSettings(); // creation step: the fourteen lesson values
    bool running() const;
    // The stop command's part during a lesson: the lesson ends at once. Nothing outside a lesson.
    void requestStop();
    void endForClose();
    // A review lesson of these pages in this order, each given up to gradeWait for its grade;
    // false while a lesson runs.
    bool startReview(std::vector<int> pages, std::chrono::milliseconds gradeWait);
    // The page on screen was graded: a review lesson waiting for the grade goes on.
    void pageGraded();
    bool reviewing() const;

    const LessonSettings &settings() const { return m_settings; }

signals:
    // A lesson is under way (true from its start to its end), for the lamp.
    void activeChanged(bool active);

private:
    void openSettingsDialog();

    Services m_services;
    QWidget *m_dialogOwner;
    LessonSettings m_settings;
    std::unique_ptr<WindowLessonHost> m_host;
    std::unique_ptr<LessonClock> m_clock;
    std::unique_ptr<LessonRunner> m_runner;
};

} // namespace cardeon::lesson
