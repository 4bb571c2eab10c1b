// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/FieldMapping.h"
#include "import/ImportProgress.h"
#include "import/ImportReader.h"
#include "import/ImportRun.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QProgressDialog;
class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
class UserMessages;
} // namespace cardeon::shell

namespace cardeon::import {

// File → Import…: asks for a package or text file, reads it on a worker thread behind a
// progress dialog with Cancel, asks how its fields map onto a page (remembering the choice per
// note type) and where the new deck goes, writes it and replays its history on the worker, and
// then opens the new deck in the window. Whatever stops the import leaves the window's deck as
// it was. GUI thread.
class ImportBinding : public QObject
{
    Q_OBJECT
public:
    // Replays histories into the program's study service and hands back, on the GUI thread
    // and unless the context has gone, what it did and the service's messages.
    using HistoryReplay = std::function<void(std::vector<study::PageHistory> histories, QObject *context,
        std::function<void(study::ImportedHistories imported, QStringList messages)> done)>;
    struct Services
    {
        shell::SettingsStore &settings;
        shell::CommandDispatcher &commands;
        shell::UserMessages &messages;
        HistoryReplay replay;
    };
    // The mappings chosen, or nothing when the learner cancelled.
    using MappingChooser = std::function<std::optional<QHash<qint64, FieldMapping>>(
        const Collection &collection, const QHash<qint64, FieldMapping> &proposed)>;
    // The deck to write (empty: cancelled) and whether the learner agreed to replace a file there.
    using TargetChooser = std::function<std::pair<QString, bool>(const QString &suggested)>;

    ImportBinding(Services services, std::function<void(const QString &deck)> openDeck, QWidget *dialogOwner,
        QObject *parent = nullptr);
    ~ImportBinding() override;

    // The dialogs tests answer instead of the learner.
    void setChoosers(MappingChooser mappings, TargetChooser target);
    // Asks for the file and imports it.
    void chooseAndImport();
    // Imports a file without asking for it.
    void importFile(const QString &path);
    bool busy() const { return m_worker.joinable(); }
    // Stops a running import at its next step.
    void cancel();

signals:
    // The import ended: imported, or stopped (its message shown).
    void finished(bool imported);

private:
    // What the worker hands back, looked at from the window's thread by a timer.
    struct WorkerOutput
    {
        std::mutex mutex;
        bool done = false;
        std::optional<ImportReading> reading;
        std::optional<ImportResult> result;
        std::vector<study::PageHistory> histories;
    };
    void startWorker(std::function<void(WorkerOutput &)> work);
    void collectFromWorker();
    void joinWorker();
    void readingDone(ImportReading reading);
    void deckWritten(ImportResult result, std::vector<study::PageHistory> histories);
    void finishingDone(const ImportResult &result);
    void showProgress(const QString &label);
    void closeProgress();
    void fail(const QString &text);
    std::optional<QHash<qint64, FieldMapping>> askMappings(
        const Collection &collection, const QHash<qint64, FieldMapping> &proposed);
    std::pair<QString, bool> askTarget(const QString &suggested);

    Services m_services;
    std::function<void(const QString &)> m_openDeck;
    QPointer<QWidget> m_dialogOwner;
    MappingChooser m_mappingChooser;
    TargetChooser m_targetChooser;
    std::shared_ptr<ImportProgress> m_progress;
    std::shared_ptr<WorkerOutput> m_output;
    QTimer m_poll;
    QString m_source;
    QHash<qint64, FieldMapping> m_mappings;
    QPointer<QProgressDialog> m_progressDialog;
    // The collection read, kept while the learner chooses and the deck is written.
    std::shared_ptr<const Collection> m_collection;
    std::thread m_worker;
};

} // namespace cardeon::import
