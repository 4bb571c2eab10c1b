// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/widgets/ImportBinding.h"

#include "import/MappingMemory.h"
#include "import/NewDeckFile.h"
#include "import/widgets/FieldMappingDialog.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/UserMessages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace cardeon::import {

// Runs an import as a chain in which worker stages and dialogs alternate, each step starting the
// next. importFile starts the read, readingDone asks for mappings and target and starts the write,
// and deckWritten passes the histories to the replay or goes straight to finishingDone. A stage's
// thread fills a WorkerOutput under its mutex, and a 50 ms timer on the GUI thread looks for its
// done flag, so widgets and members are touched on the GUI thread only. The joinable thread
// doubles as the busy state, which is why a stage is joined before its result is handled.
ImportBinding::ImportBinding(
    Services services, std::function<void(const QString &deck)> openDeck, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_openDeck(std::move(openDeck))
    , m_dialogOwner(dialogOwner)
{
    m_services.commands.setAction(shell::CommandId::ImportDeck, [this] { chooseAndImport(); });
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &ImportBinding::collectFromWorker);
}

// Cancelling first lets the join end at the worker's next check instead of after the whole import.
// The join is required, because destroying a joinable std::thread terminates the program.
ImportBinding::~ImportBinding()
{
    cancel();
    joinWorker();
}

void ImportBinding::setChoosers(MappingChooser mappings, TargetChooser target)
{
    m_mappingChooser = std::move(mappings);
    m_targetChooser = std::move(target);
}

void ImportBinding::cancel()
{
    // Null until the first showProgress. Later it refers to the latest stage, since showProgress
    // makes a new object for each one.
    if (m_progress)
        m_progress->cancel();
}

void ImportBinding::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void ImportBinding::chooseAndImport()
{
    if (busy())
        return;
    const QString path = QFileDialog::getOpenFileName(m_dialogOwner, tr("取り込むファイル"), QString(),
        tr("学習パッケージとテキスト (*.apkg *.colpkg *.csv *.tsv *.txt);;学習パッケージ (*.apkg *.colpkg);;"
           "テキスト (*.csv *.tsv *.txt);;すべてのファイル (*)"));
    if (!path.isEmpty())
        importFile(path);
}

void ImportBinding::startWorker(std::function<void(WorkerOutput &)> work)
{
    // Assigning to a std::thread that is still joinable terminates the program, so the previous
    // one is joined first.
    joinWorker();
    m_output = std::make_shared<WorkerOutput>();
    // The thread holds its own reference to the output, and the fresh object means no result of an
    // earlier stage can be taken for this one's.
    m_worker = std::thread([work = std::move(work), output = m_output] { work(*output); });
    m_poll.start();
}

void ImportBinding::collectFromWorker()
{
    // A negative report leaves the bar as it is.
    if (m_progressDialog && m_progress && m_progress->reported() >= 0)
        m_progressDialog->setValue(m_progress->reported());
    std::optional<ImportReading> reading;
    std::optional<ImportResult> result;
    std::vector<study::PageHistory> histories;
    {
        // The lock covers only the moves. It is released before the handlers run, as they open
        // dialogs and may replace m_output.
        const std::lock_guard lock(m_output->mutex);
        if (!m_output->done)
            return;
        reading = std::move(m_output->reading);
        result = std::move(m_output->result);
        histories = std::move(m_output->histories);
    }
    // Stopping comes before the handlers because readingDone may call startWorker, which starts
    // the timer again for the write; stopping afterwards would leave that result uncollected.
    m_poll.stop();
    joinWorker();
    if (reading)
        readingDone(std::move(*reading));
    else if (result)
        deckWritten(std::move(*result), std::move(histories));
}

void ImportBinding::showProgress(const QString &label)
{
    closeProgress();
    // Made even when there is no dialog owner, since the worker dereferences it and cancel() works
    // through it.
    m_progress = std::make_shared<ImportProgress>();
    if (!m_dialogOwner)
        return;
    m_progressDialog = new QProgressDialog(label, tr("キャンセル"), 0, 1000, m_dialogOwner);
    m_progressDialog->setObjectName(QStringLiteral("ImportProgress"));
    m_progressDialog->setWindowTitle(tr("取り込み"));
    m_progressDialog->setWindowModality(Qt::WindowModal);
    m_progressDialog->setMinimumDuration(300);
    // Reaching 1000 neither hides nor resets the dialog; it stays until closeProgress.
    m_progressDialog->setAutoClose(false);
    m_progressDialog->setAutoReset(false);
    // The weak reference ties the button to the stage this dialog was made for, so it cannot
    // cancel a later one.
    std::weak_ptr<ImportProgress> progress = m_progress;
    connect(m_progressDialog, &QProgressDialog::canceled, this, [progress] {
        if (const auto running = progress.lock())
            running->cancel();
    });
}

void ImportBinding::closeProgress()
{
    // Deletion waits for the event loop, while the pointer is cleared at once so that the next
    // poll no longer uses the dialog.
    if (m_progressDialog)
        m_progressDialog->deleteLater();
    m_progressDialog = nullptr;
}

void ImportBinding::importFile(const QString &path)
{
    if (busy())
        return;
    showProgress(tr("%1 を読んでいます…").arg(QFileInfo(path).fileName()));
    m_source = path;
    startWorker([path, progress = m_progress](WorkerOutput &output) {
        // The long read runs without the lock, so the GUI thread's poll is not held up by it.
        ImportReading reading = ImportReader::read(path, *progress);
        const std::lock_guard lock(output.mutex);
        output.reading = std::move(reading);
        output.done = true;
    });
}

void ImportBinding::fail(const QString &text)
{
    closeProgress();
    m_collection.reset();
    m_services.messages.inform(text);
    emit finished(false);
}

void ImportBinding::readingDone(ImportReading reading)
{
    // A cancel ends without a message, unlike the errors that go through fail.
    if (reading.error == ImportError::Cancelled) {
        closeProgress();
        emit finished(false);
        return;
    }
    if (reading.error != ImportError::None)
        return fail(ImportErrorText::of(reading.error, reading.detail));
    closeProgress();
    // Shared and const, so the worker can read the collection without a copy of it.
    auto collection = std::make_shared<const Collection>(std::move(reading.collection));
    const std::optional<QHash<qint64, FieldMapping>> mappings
        = askMappings(*collection, MappingMemory::mappingsFor(m_services.settings, *collection));
    if (!mappings) {
        emit finished(false);
        return;
    }
    const auto [target, replace] = askTarget(NewDeckFile::freeNameBeside(m_source));
    if (target.isEmpty()) {
        emit finished(false);
        return;
    }
    m_collection = collection;
    m_mappings = *mappings;
    showProgress(tr("デッキと採点の履歴を書いています…"));
    startWorker([collection, mappings = *mappings, target = target, replace = replace, progress = m_progress](
                    WorkerOutput &output) {
        std::vector<study::PageHistory> histories;
        ImportResult result = ImportRun::writeDeck(*collection, mappings, target, *progress, replace, histories);
        const std::lock_guard lock(output.mutex);
        output.result = std::move(result);
        output.histories = std::move(histories);
        output.done = true;
    });
}

void ImportBinding::deckWritten(ImportResult result, std::vector<study::PageHistory> histories)
{
    // With an error, no histories or no replay service there is nothing to replay, and the result
    // is reported as it stands.
    if (result.error != ImportError::None || histories.empty() || !m_services.replay)
        return finishingDone(result);
    // The study service replays the history on its own thread; the progress stays up meanwhile.
    m_services.replay(std::move(histories), this,
        [this, result = std::move(result)](study::ImportedHistories imported, QStringList messages) mutable {
            result.history = imported;
            result.studyMessages = std::move(messages);
            finishingDone(result);
        });
}

void ImportBinding::finishingDone(const ImportResult &result)
{
    // Taking both members here leaves them empty on every way out, including the early returns.
    const std::shared_ptr<const Collection> collection = std::exchange(m_collection, {});
    const QHash<qint64, FieldMapping> mappings = std::exchange(m_mappings, {});
    if (result.error == ImportError::Cancelled) {
        closeProgress();
        emit finished(false);
        return;
    }
    if (result.error != ImportError::None)
        return fail(ImportErrorText::of(result.error, result.detail));
    closeProgress();
    for (const NoteType &type : collection->types) {
        // Without this check value() would give a default mapping for a type that has none, and
        // that would be remembered as a choice.
        if (mappings.contains(type.id))
            MappingMemory::remember(m_services.settings, type, mappings.value(type.id));
    }
    m_services.messages.inform(ImportRun::summary(result).join(u'\n'));
    if (m_openDeck)
        m_openDeck(result.deckPath);
    emit finished(true);
}

std::optional<QHash<qint64, FieldMapping>> ImportBinding::askMappings(
    const Collection &collection, const QHash<qint64, FieldMapping> &proposed)
{
    if (m_mappingChooser)
        return m_mappingChooser(collection, proposed);
    FieldMappingDialog dialog(collection, proposed, m_dialogOwner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.mappings();
}

std::pair<QString, bool> ImportBinding::askTarget(const QString &suggested)
{
    if (m_targetChooser)
        return m_targetChooser(suggested);
    // The dialog asks before a file that is there is replaced.
    const QString target
        = QFileDialog::getSaveFileName(m_dialogOwner, tr("新しいデッキの保存先"), suggested, tr("デッキ (*.csv)"));
    // An existing path gives true, a new one false, and a cancelled dialog an empty path with
    // false, which readingDone takes as a stop.
    return { target, !target.isEmpty() && QFileInfo::exists(target) };
}

} // namespace cardeon::import
