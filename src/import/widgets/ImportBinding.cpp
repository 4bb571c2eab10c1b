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

ImportBinding::ImportBinding(
    Services services, std::function<void(const QString &deck)> openDeck, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_openDeck(std::move(openDeck))
    , m_dialogOwner(dialogOwner)
{
    m_services.commands.setAction(shell::CommandId::ImportDeck, [this] { chooseAndImport(); });
}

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

void ImportBinding::startWorker(std::function<void()> work)
{
    joinWorker();
    m_worker = std::thread(std::move(work));
}

void ImportBinding::showProgress(const QString &label)
{
    closeProgress();
    m_progress = std::make_shared<ImportProgress>([this](int permille) {
        QMetaObject::invokeMethod(
            this,
            [this, permille] {
                if (m_progressDialog)
                    m_progressDialog->setValue(permille);
            },
            Qt::QueuedConnection);
    });
    if (!m_dialogOwner)
        return;
    m_progressDialog = new QProgressDialog(label, tr("キャンセル"), 0, 1000, m_dialogOwner);
    m_progressDialog->setObjectName(QStringLiteral("ImportProgress"));
    m_progressDialog->setWindowTitle(tr("取り込み"));
    m_progressDialog->setWindowModality(Qt::WindowModal);
    m_progressDialog->setMinimumDuration(300);
    m_progressDialog->setAutoClose(false);
    m_progressDialog->setAutoReset(false);
    std::weak_ptr<ImportProgress> progress = m_progress;
    connect(m_progressDialog, &QProgressDialog::canceled, this, [progress] {
        if (const auto running = progress.lock())
            running->cancel();
    });
}

void ImportBinding::closeProgress()
{
    if (m_progressDialog)
        m_progressDialog->deleteLater();
    m_progressDialog = nullptr;
}

void ImportBinding::importFile(const QString &path)
{
    if (busy())
        return;
    showProgress(tr("%1 を読んでいます…").arg(QFileInfo(path).fileName()));
    startWorker([this, path, progress = m_progress] {
        ImportReading reading = ImportReader::read(path, *progress);
        QMetaObject::invokeMethod(
            this, [this, path, reading = std::move(reading)]() mutable { readingDone(std::move(reading), path); },
            Qt::QueuedConnection);
    });
}

void ImportBinding::fail(const QString &text)
{
    closeProgress();
    m_collection.reset();
    m_services.messages.inform(text);
    emit finished(false);
}

void ImportBinding::readingDone(ImportReading reading, QString source)
{
    joinWorker();
    if (reading.error == ImportError::Cancelled) {
        closeProgress();
        emit finished(false);
        return;
    }
    if (reading.error != ImportError::None)
        return fail(ImportErrorText::of(reading.error, reading.detail));
    closeProgress();
    auto collection = std::make_shared<const Collection>(std::move(reading.collection));
    const std::optional<QHash<qint64, FieldMapping>> mappings
        = askMappings(*collection, MappingMemory::mappingsFor(m_services.settings, *collection));
    if (!mappings) {
        emit finished(false);
        return;
    }
    const auto [target, replace] = askTarget(NewDeckFile::freeNameBeside(source));
    if (target.isEmpty()) {
        emit finished(false);
        return;
    }
    m_collection = collection;
    showProgress(tr("デッキと採点の履歴を書いています…"));
    startWorker([this, collection, mappings = *mappings, target = target, replace = replace, progress = m_progress,
                    database = m_services.studyDatabase, &clock = m_services.clock] {
        ImportResult result = ImportRun::finish(*collection, mappings, target, database, clock, *progress, replace);
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result), mappings]() mutable { finishingDone(std::move(result), mappings); },
            Qt::QueuedConnection);
    });
}

void ImportBinding::finishingDone(ImportResult result, QHash<qint64, FieldMapping> mappings)
{
    joinWorker();
    const std::shared_ptr<const Collection> collection = std::exchange(m_collection, {});
    if (result.error == ImportError::Cancelled) {
        closeProgress();
        emit finished(false);
        return;
    }
    if (result.error != ImportError::None)
        return fail(ImportErrorText::of(result.error, result.detail));
    closeProgress();
    for (const NoteType &type : collection->types) {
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
    return { target, !target.isEmpty() && QFileInfo::exists(target) };
}

} // namespace cardeon::import
