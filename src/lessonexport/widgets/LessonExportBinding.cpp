// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/widgets/LessonExportBinding.h"

#include "deck/widgets/DeckBinding.h"
#include "lesson/widgets/LessonBinding.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/UserMessages.h"
#include "speech/SpeechController.h"
#include "speech/widgets/SpeechBinding.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include <cmath>
#include <random>

namespace cardeon::lessonexport {

namespace {

// Connects the export command to the dialog and runs the chosen export on a worker thread while a
// progress dialog stays on screen. openDialog() collects the choices, startExport() turns them
// into a request and starts the thread, and finish() joins it and reports the result. The worker
// touches no widgets: it leaves its latest progress and its outcome in two members guarded by
// m_reportLock, and a timer on this object's thread picks them up. Cancelling just sets m_cancel,
// so a cancelled export also ends through finish(). The thread must be joined before another is
// started or this object goes away.
QString clockText(double seconds)
{
    // Rounds to whole seconds first, so 125.4 gives "2:05". Minutes are not split into hours: 3725
    // gives "62:05".
    const long long whole = std::llround(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Where a lesson goes unless the learner says otherwise: the music folder, named after the deck.
QString defaultTarget(const QString &deckPath)
{
    // The music folder may be unknown or not exist yet; the home folder is used then.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString name = QFileInfo(deckPath).completeBaseName();
    // No ending is added here, as the dialog adds the one for its starting format.
    return QDir(folder).filePath(name.isEmpty() ? QStringLiteral("lesson") : name);
}

} // namespace

LessonExportBinding::LessonExportBinding(deck::DeckBinding &deck, speech::SpeechBinding &speech,
    lesson::LessonBinding &lesson, const Services &services, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_deck(deck)
    , m_speech(speech)
    , m_lesson(lesson)
    , m_services(services)
    , m_dialogOwner(dialogOwner)
    , m_dialogRunner([](ExportLessonDialog &dialog) { return dialog.exec() == QDialog::Accepted; })
{
    m_services.commands.setAction(shell::CommandId::ExportLesson, [this] { openDialog(); });
    // Sets how often, in milliseconds, the worker's reports are looked at. The timer runs only
    // from startExport() to finish().
    m_reportPoll.setInterval(50);
    connect(&m_reportPoll, &QTimer::timeout, this, &LessonExportBinding::collectFromWorker);
}

// The worker uses this object's members, so it has to end before they are destroyed. Setting the
// flag first asks it to stop early; the join then waits until it has returned.
LessonExportBinding::~LessonExportBinding()
{
    m_cancel = true;
    joinWorker();
}

void LessonExportBinding::openDialog()
{
    if (exporting())
        return;
    if (m_deck.pageCount() <= 0) {
        m_services.messages.inform(LessonExporter::tr("書き出すページがありません。"));
        return;
    }
    ExportChoices start = m_lastChoices;
    // Only the first dialog gets a target made from the deck's name. Later ones start with the
    // choices last confirmed, including their file.
    if (!m_chosenBefore)
        start.target = defaultTarget(m_deck.dataFilePath());
    // -1 tells the dialog that there is no review to offer, unlike 0, which means that nothing is
    // due.
    const int duePages = m_duePages ? int(m_duePages().size()) : -1;
    ExportLessonDialog dialog(start, m_deck.pageCount() - m_deck.currentPage(), duePages, m_dialogOwner);
    if (!m_dialogRunner(dialog))
        return;
    const ExportChoices choices = dialog.choices();
    if (QFileInfo::exists(choices.target)
        && !m_services.messages.confirm(tr("「%1」はすでにあります。上書きしますか？").arg(choices.target)))
        return;
    // Remembered only after both the dialog and the overwrite question were accepted, so backing
    // out of either keeps the earlier choices.
    m_lastChoices = choices;
    m_chosenBefore = true;
    startExport(choices);
}

// Reads the deck, the lesson settings and the voices on the caller's thread, before the worker
// exists. The page list may come out empty, which startExport() checks.
ExportRequest LessonExportBinding::requestFor(const ExportChoices &choices)
{
    const deck::PageModel &model = m_deck.model();
    ExportRequest request;
    if (choices.range == PageRangeKind::DuePages) {
        request.pages = lessonPagesInOrder(model, m_duePages ? m_duePages() : std::vector<int> {});
        // Page order here means the order of the list just built from m_duePages, so the review is
        // not shuffled whatever the choices say.
        request.order = lesson::LessonOrder::PageOrder;
    } else {
        request.pages = lessonPages(
            model, pageSpan(choices.range, model.currentPage(), model.pageCount(), model.titleRuns(), choices.pages));
        request.order = choices.order;
    }
    request.repeats = choices.repeats;
    request.seed = std::random_device {}();
    request.settings = m_lesson.settings();
    request.voices = exportVoices(m_speech.controller().voiceSettings());
    request.taggedText = m_speech.controller().taggedText();
    // Made absolute now, so a later change of the working directory cannot move the target.
    request.target = QFileInfo(choices.target).absoluteFilePath();
    request.deck = m_deck.dataFilePath();
    request.format = choices.format;
    request.title = QFileInfo(m_deck.dataFilePath()).completeBaseName();
    return request;
}

// Returns false when an export is already running or there are no pages; true means that the
// worker has started and the result will come through finish().
bool LessonExportBinding::startExport(const ExportChoices &choices)
{
    if (exporting())
        return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    joinWorker();
    auto request = std::make_shared<const ExportRequest>(requestFor(choices));
    if (request->pages.empty()) {
        m_services.messages.inform(LessonExporter::tr("書き出すページがありません。"));
        return false;
    }
    m_cancel = false;
    m_finished = false;
    m_progress = new QProgressDialog(m_dialogOwner);
    m_progress->setObjectName(QStringLiteral("ExportProgress"));
    m_progress->setWindowTitle(tr("レッスンの書き出し"));
    m_progress->setLabelText(tr("レッスンを書き出しています..."));
    m_progress->setCancelButtonText(tr("キャンセル"));
    m_progress->setWindowModality(Qt::WindowModal);
    // By default the dialog resets and hides itself when the value reaches the maximum. It has to
    // stay until finish() has the outcome.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    // One step for each page and repeat: 12 pages with 3 repeats give 36. Counting at least one
    // repeat avoids a range of 0 to 0, which Qt shows as a busy indicator.
    m_progress->setRange(0, int(request->pages.size()) * std::max(request->repeats, 1));
    m_progress->setValue(0);
    connect(m_progress, &QProgressDialog::canceled, this, [this] { m_cancel = true; });
    m_progress->show();

    // The engine renders on its own worker; this thread runs the lesson and writes the files.
    speech::SpeechEngine &engine = m_speech.engine();
    // Cleared before the thread starts, so no lock is needed and nothing from an earlier export
    // can be taken for this one's.
    m_reportedProgress.reset();
    m_reportedOutcome.reset();
    // The shared pointer is captured by value and keeps the request alive for the whole run. The
    // engine is captured by reference and must outlive the worker.
    m_worker = std::thread([this, request, &engine] {
        const ExportOutcome outcome = LessonExporter::run(*request, engine, m_cancel, [this](const ExportProgress &p) {
            const std::lock_guard lock(m_reportLock);
            // Overwrites a report not yet collected, so the dialog shows the newest state and may
            // skip steps in between.
            m_reportedProgress = p;
        });
        const std::lock_guard lock(m_reportLock);
        m_reportedOutcome = outcome;
    });
    m_reportPoll.start();
    return true;
}

void LessonExportBinding::showProgress(const ExportProgress &progress)
{
    if (!m_progress || m_finished)
        return;
    m_progress->setValue(progress.pagesDone);
    QString text = tr("レッスンを書き出しています... %1 / %2 ページ").arg(progress.pagesDone).arg(progress.pageTotal);
    // A negative value means that there is no estimate, and the line is left out.
    if (progress.secondsLeft >= 0)
        text += tr("\n残り時間: 約 %1").arg(clockText(progress.secondsLeft));
    m_progress->setLabelText(text);
}

// Swapping with empty optionals takes each report once and keeps the lock short, so the worker
// does not wait while widgets are updated.
void LessonExportBinding::collectFromWorker()
{
    std::optional<ExportProgress> progress;
    std::optional<ExportOutcome> outcome;
    {
        const std::lock_guard lock(m_reportLock);
        progress.swap(m_reportedProgress);
        outcome.swap(m_reportedOutcome);
    }
    // Progress goes first, because finish() sets m_finished and showProgress() then ignores what
    // it is given.
    if (progress)
        showProgress(*progress);
    if (outcome)
        finish(*outcome);
}

void LessonExportBinding::finish(const ExportOutcome &outcome)
{
    m_finished = true;
    m_reportPoll.stop();
    // A short wait, since storing the outcome is the last thing the worker does.
    joinWorker();
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    if (outcome.status == ExportOutcome::Status::Written) {
        m_services.messages.inform(tr("レッスンを書き出しました（%n ページ、%1）。\n%2", "", outcome.pages)
                                       .arg(clockText(outcome.seconds), outcome.files.join(QLatin1Char('\n'))));
    } else {
        m_services.messages.inform(outcome.message);
    }
    // Sent last, when the thread is joined and the progress dialog is hidden.
    emit exportFinished(outcome);
}

// May be called with no thread started or after an earlier join; join() on such a thread would
// throw.
void LessonExportBinding::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

} // namespace cardeon::lessonexport
