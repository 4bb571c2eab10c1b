// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/Grade.h"
#include "study/StudyDeck.h"
#include "study/widgets/StudyPreferences.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QLabel;
class QWidget;

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::lesson {
class LessonBinding;
}
namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
class UserMessages;
} // namespace cardeon::shell

namespace cardeon::study {

class StudyThread;

// Study as the main window sees it: the four grades of the page on screen, the next due page, the
// review lesson, the statistics, the study export and the study settings, and the status bar's
// part that says what is due. Borrows the deck and lesson bindings and the study thread, which
// outlive it; the service there opens its database only when the window first asks it something.
class StudyBinding : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        shell::SettingsStore &settings;
        shell::CommandDispatcher &commands;
        shell::UserMessages &messages;
    };
    // How a dialog is shown: modally by default. Tests look at it and close it instead.
    using DialogRunner = std::function<void(QDialog &)>;
    // Where the study export goes: the desktop's save dialog unless a test answers.
    using FileChooser = std::function<QString(QWidget *owner, const QString &suggested)>;

    // status: the status bar part that shows the study's figures; dialogOwner: the window.
    StudyBinding(deck::DeckBinding &deck, lesson::LessonBinding &lesson, StudyThread &study, const Services &services,
        QLabel *status, QWidget *dialogOwner, QObject *parent = nullptr);
    ~StudyBinding() override;

    // Creation step: the study settings.
    void readSettings();
    // The figures are asked for once the window has first been painted, and come when the study
    // thread has them, so the database's open never holds up the window's.
    void refreshOnceShown(QWidget *window);
    // Asks the database for the deck's figures and shows them.
    void refreshStatus();
    // Writes the last figures into the status bar's part again, after another text was there.
    void showFiguresAgain() { writeStatus(); }

    // Grades the page on screen; nothing without a page.
    void grade(Grade grade);
    // Shows the most overdue page of the deck, else the next new page of today's.
    void showNextDuePage();
    // Starts the review lesson of the deck's due pages and today's new ones.
    void startReviewLesson();
    // The deck's pages to review now, in their order: due ones, most overdue first, then new ones.
    std::vector<int> reviewPages();

    void openStatistics();
    void exportStudy();
    void openSettings();

    const StudyPreferences &preferences() const { return m_preferences; }
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerCommands();
    const StudyDeck &studyDeck();
    void showMessages(const QStringList &messages);
    // The status bar part's text, made again in the new language when the language changes;
    // inFull: the longer text for the tip and a screen reader, when the part shows less.
    using StatusText = std::function<QString()>;
    void showStatus(StatusText text, StatusText inFull = {});
    void writeStatus();

    deck::DeckBinding &m_deck;
    lesson::LessonBinding &m_lesson;
    StudyThread &m_study;
    Services m_services;
    QPointer<QLabel> m_status;
    QWidget *m_dialogOwner;
    StudyPreferences m_preferences;
    std::optional<StudyDeck> m_studyDeck; // built from the deck on first use after each load
    QElapsedTimer m_pageShown; // for the time a grade took
    bool m_figuresShown = false;
    bool m_figuresAsked = false;
    StatusText m_statusText;
    StatusText m_statusInFull;
    DialogRunner m_runDialog;
    FileChooser m_chooseFile;
};

} // namespace cardeon::study
