// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/MappingMemory.h"
#include "import/widgets/FieldMappingDialog.h"
#include "import/widgets/ImportBinding.h"
#include "shell/CommandDispatcher.h"
#include "study/StudyClock.h"
#include "study/StudyService.h"
#include "support/PackageMaker.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace cardeon;
using namespace cardeon::import;

namespace {

// One note type with the id 4, two decks, and two notes that both refer to type 4 and deck 2. The
// second note has an empty Example, to show that an empty field keeps its place in the deck. The
// one review must arrive as the history of the "Hund" page.
PackageMaker::Package package()
{
    PackageMaker::Package made;
    made.types = { { 4, QStringLiteral("Vocab"), { "Word", "Meaning", "Example" } } };
    made.decks = { { 1, QStringLiteral("Default") }, { 2, QStringLiteral("Deutsch") } };
    made.notes = { { { "Hund", "dog", "Der Hund bellt." }, 4, 2 }, { { "Katze", "cat", "" }, 4, 2 } };
    made.reviews = { { 1'700'000'000'000, 0, 3, 0 } };
    return made;
}

} // namespace

// Runs real imports with the two choosers replaced by functions, so no dialog opens. The folder,
// settings and messages are shared by the tests, so each package has its own file name and message
// counts start from a cleared list.
class TestImportBinding : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    test::TestSettings m_settings;
    test::RecordingMessages m_messages;
    shell::CommandDispatcher m_commands;
    // A clock that stands still keeps the study data independent of the time of the run.
    study::FixedStudyClock m_clock { study::Instant(std::chrono::milliseconds(1'800'000'000'000)) };
    QWidget m_window;

    // The history goes into a study service of the test's own, answered later as the program's
    // study thread answers.
    std::unique_ptr<ImportBinding> binding(QStringList &opened)
    {
        const auto replay = [this](std::vector<study::PageHistory> histories, QObject *context,
                                std::function<void(study::ImportedHistories, QStringList)> done) {
            // Answers from the event loop and not within the call. The histories are moved into
            // the function because the caller's are gone by then, and nothing runs if the context
            // is destroyed first.
            QTimer::singleShot(0, context, [this, histories = std::move(histories), done = std::move(done)] {
                // Lives only for this call, so the database file is closed again before the test
                // opens it to look inside.
                study::StudyService service(m_folder.filePath(QStringLiteral("study.sqlite3")), m_clock);
                const study::ImportedHistories imported = service.importHistories(histories);
                done(imported, service.takeMessages());
            });
        };
        // The binding keeps a reference to the caller's list, so the list must be declared before
        // the binding and outlive it.
        return std::make_unique<ImportBinding>(
            ImportBinding::Services { m_settings.store(), m_commands, m_messages, replay },
            [&opened](const QString &deck) { opened.append(deck); }, &m_window);
    }

private slots:
    // The import runs off the window's thread, opens the new deck when done and remembers the
    // mapping chosen for the note type.
    void importsAndOpensTheDeck()
    {
        QVERIFY(PackageMaker::writePackage(package(), m_folder.filePath(QStringLiteral("vocab.apkg"))));
        QStringList opened;
        const auto import = binding(opened);
        FieldMapping chosen;
        // One list of sources for each of the five page fields: the deck's name, nothing, then
        // Meaning, Word and Example by their index in the note type. "Hund" thus becomes
        // "Deutsch,,dog,Hund,Der Hund bellt.".
        chosen.sources = { QList<int> { FieldMapping::DeckName }, {}, { 1 }, { 0 }, { 2 } };
        QString suggested;
        import->setChoosers(
            [&](const Collection &, const QHash<qint64, FieldMapping> &) {
                return std::optional(QHash<qint64, FieldMapping> { { 4, chosen } });
    },
            [&](const QString &offered) {
        suggested = offered;
        return std::pair(offered, false);
            });
    m_messages.texts.clear();
    // Set up before the import starts, so that the signal cannot be missed.
    QSignalSpy finished(import.get(), &ImportBinding::finished);
    import->importFile(m_folder.filePath(QStringLiteral("vocab.apkg")));
    QVERIFY(finished.wait(10'000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // The offered name is the package's own with the ending .csv, in the same folder.
    QCOMPARE(suggested, m_folder.filePath(QStringLiteral("vocab.csv")));
    QCOMPARE(opened, QStringList { suggested });
    QFile deck(suggested);
    QVERIFY(deck.open(QIODevice::ReadOnly));
    QCOMPARE(deck.readAll(), QByteArray("Deutsch,,dog,Hund,Der Hund bellt.\nDeutsch,,cat,Katze,\n"));
    // The mapping is found again through the note type, so a later package with this type can
    // propose it.
    QCOMPARE(
        MappingMemory::recall(m_settings.store(), NoteType { 4, "Vocab", { "Word", "Meaning", "Example" } }), chosen);
    QCOMPARE(m_messages.texts.size(), 1);
    QVERIFY(m_messages.texts[0].contains(QStringLiteral("1")));
    study::StudyService service(m_folder.filePath(QStringLiteral("study.sqlite3")), m_clock);
    // A page is known by its two language texts in the deck's order, so the key takes "dog" first,
    // as the mapping placed it.
    QCOMPARE(service.history(study::PageKey::of(QStringLiteral("dog"), QStringLiteral("Hund"))).size(), 1);
}

    // A file that does not import says why; the window's deck stays, nothing is written.
    void refusedFileKeepsTheDeck()
{
    const QString bad = m_folder.filePath(QStringLiteral("bad.apkg"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The name has the right ending and only the content is wrong, so the refusal comes from
    // reading the file.
    file.write("not a zip at all");
    file.close();
    QStringList opened;
    const auto import = binding(opened);
        import->setChoosers([](const Collection &, const QHash<qint64, FieldMapping> &proposed) { return std::optional(proposed);
},
            [](const QString &offered) {
    return std::pair(offered, false); });
m_messages.texts.clear();
QSignalSpy finished(import.get(), &ImportBinding::finished);
import->importFile(bad);
QVERIFY(finished.wait(10'000));
QCOMPARE(finished.at(0).at(0).toBool(), false);
QVERIFY(opened.isEmpty());
QCOMPARE(m_messages.texts.size(), 1);
// Exactly one message, the text for this error and nothing more general.
QCOMPARE(m_messages.texts[0], ImportErrorText::of(ImportError::NotPackage));
QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("bad.csv"))));
}

// Cancelling the mapping writes nothing.
void cancelledMappingWritesNothing()
{
    QVERIFY(PackageMaker::writePackage(package(), m_folder.filePath(QStringLiteral("cancel.apkg"))));
    QStringList opened;
    const auto import = binding(opened);
        import->setChoosers([](const Collection &, const QHash<qint64, FieldMapping> &) {
            // An optional without a value stands for a cancelled dialog, unlike an empty mapping.
            return std::optional<QHash<qint64, FieldMapping>>();
},
            [](const QString &offered) {
    return std::pair(offered, false); });
QSignalSpy finished(import.get(), &ImportBinding::finished);
import->importFile(m_folder.filePath(QStringLiteral("cancel.apkg")));
QVERIFY(finished.wait(10'000));
QCOMPARE(finished.at(0).at(0).toBool(), false);
QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("cancel.csv"))));
// The tests share the folder, so the database may be left from an earlier import; in that case
// only the deck not having been opened counts.
QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("study.sqlite3"))) || opened.isEmpty());
}

// The dialog starts from the proposed mapping, shows the first notes as pages and gives back
// what the learner chose.
void dialogShowsAndChanges()
{
    Collection collection;
    collection.types = { NoteType { 4, QStringLiteral("Vocab"), { "Word", "Meaning", "Example" } } };
    // The markup in the second field is there to show that the preview strips it: the cell reads
    // "dog".
    collection.notes = { Note { 4, { "Hund", "<b>dog</b>", "Der Hund" }, "Deutsch", {} } };
    FieldMappingDialog dialog(collection, { { 4, FieldMapping::defaultFor(collection.types[0]) } });
    auto *preview = dialog.findChild<QTableWidget *>(QStringLiteral("preview"));
    QVERIFY(preview);
    QCOMPARE(preview->rowCount(), 1);
    QCOMPARE(preview->item(0, 0)->text(), QStringLiteral("Deutsch"));
    QCOMPARE(preview->item(0, 3)->text(), QStringLiteral("dog"));
    auto *second = dialog.findChild<QComboBox *>(QStringLiteral("secondLanguageSource"));
    QVERIFY(second);
    QVERIFY(!second->accessibleName().isEmpty());
    // Looked up by the stored field index, 2 for Example, because a position in the list need not
    // equal that index.
    second->setCurrentIndex(second->findData(2));
    QCOMPARE(preview->item(0, 3)->text(), QStringLiteral("Der Hund"));
    auto *memorandum = dialog.findChild<QListWidget *>(QStringLiteral("memorandumSources"));
    QVERIFY(memorandum);
    // Rows in this list are one ahead of the note's field indexes: Meaning is field 1 in row 2,
    // Example field 2 in row 3.
    memorandum->item(2)->setCheckState(Qt::Unchecked); // Meaning
    QCOMPARE(dialog.mappings().value(4).sources[3], QList<int> { 2 });
    // Example feeds the 2nd Language and the memo at once; choosing it for one page field does not
    // take it from another.
    QCOMPARE(dialog.mappings().value(4).sources[4], QList<int> { 2 });
    memorandum->item(3)->setCheckState(Qt::Unchecked); // Example
    // With nothing checked the memo simply has no source; the dialog does not fall back to the
    // proposed mapping.
    QCOMPARE(dialog.mappings().value(4).sources[4], QList<int> {});
}
}
;

QTEST_MAIN(TestImportBinding)
#include "test_import_binding.moc"
