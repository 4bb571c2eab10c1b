// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lessonexport/LessonExporter.h"
#include "lessonexport/widgets/ExportLessonDialog.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QWidget;

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::lesson {
class LessonBinding;
}
namespace cardeon::shell {
class CommandDispatcher;
class UserMessages;
} // namespace cardeon::shell
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::lessonexport {

// The lesson menu's command that writes a lesson to a file: its dialog, the export on a thread
// of its own with a progress dialog (pages done, time left, Cancel), and the message that says
// what came of it. The lesson is taken as it stands when the dialog is accepted: the pages, the
// lesson values, the voices with their speeds and pitches. Borrows the bindings, which outlive
// it; a running export is cancelled and waited for when it goes.
class LessonExportBinding : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        shell::CommandDispatcher &commands;
        shell::UserMessages &messages;
    };
    // How the dialog is shown: modally by default. Tests fill it and answer instead.
    using DialogRunner = std::function<bool(ExportLessonDialog &)>;

    LessonExportBinding(deck::DeckBinding &deck, speech::SpeechBinding &speech, lesson::LessonBinding &lesson,
        const Services &services, QWidget *dialogOwner, QObject *parent = nullptr);
    ~LessonExportBinding() override;

    void setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }
    // Where today's review pages come from, in their order; without it the dialog offers none.
    void setDuePages(std::function<std::vector<int>()> duePages) { m_duePages = std::move(duePages); }
    // Opens the dialog and, when accepted, starts the export.
    void openDialog();
    // Starts an export of these choices; false (after its message) when there is nothing to do.
    bool startExport(const ExportChoices &choices);
    bool exporting() const { return m_worker.joinable() && !m_finished; }
    QProgressDialog *progressDialog() const { return m_progress; }
    void cancel() { m_cancel = true; }

signals:
    void exportFinished(const cardeon::lessonexport::ExportOutcome &outcome);

private:
    ExportRequest requestFor(const ExportChoices &choices);
    void showProgress(const ExportProgress &progress);
    void finish(const ExportOutcome &outcome);
    void joinWorker();
    void collectFromWorker();

    deck::DeckBinding &m_deck;
    speech::SpeechBinding &m_speech;
    lesson::LessonBinding &m_lesson;
    Services m_services;
    QWidget *m_dialogOwner;
    DialogRunner m_dialogRunner;
    std::function<std::vector<int>()> m_duePages;
    ExportChoices m_lastChoices;
    bool m_chosenBefore = false;
    QPointer<QProgressDialog> m_progress;
    std::atomic_bool m_cancel = false;
    bool m_finished = true;
    std::thread m_worker;
    // What the worker reports waits here under the lock until the GUI thread's poll takes it:
    // the worker touches no Qt object, and a binding that goes first only has to join it.
    std::mutex m_reportLock;
    std::optional<ExportProgress> m_reportedProgress;
    std::optional<ExportOutcome> m_reportedOutcome;
    QTimer m_reportPoll;
};

} // namespace cardeon::lessonexport
