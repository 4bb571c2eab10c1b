// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lesson/LessonWindow.h"
#include "lessonexport/widgets/LessonExportBinding.h"
#include "shell/CommandId.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace cardeon;
using namespace cardeon::lessonexport;
using Status = ExportOutcome::Status;

namespace {

// Exports lessons from a real lesson window, once to the end and once cancelled on the way. Both
// tests start the window on a deck from deckOf, attach a LessonExportBinding to its parts and wait
// for exportFinished, whose ExportOutcome tells how the run ended. The first goes in through the
// menu command and the dialog, the second calls startExport directly. deckOf writes one CSV line
// per page and puts the page number, counted from 0, in both places of %1.
QByteArray deckOf(int pages)
{
    QByteArray deck;
    for (int page = 0; page < pages; ++page)
        deck += QStringLiteral("Travel,%1,Where is the station number %1,えきはどこですか,\n").arg(page).toUtf8();
    return deck;
}

} // namespace

// The lesson menu's export in the window, with the real deck, espeak-ng and lesson parts: the
// command opens the dialog, the lesson is written off the GUI thread with a progress dialog, and
// its Cancel leaves nothing behind.
class TestLessonExportWindow : public QObject
{
    Q_OBJECT
private slots:
    void commandWritesTheLessonAsItStands()
    {
        test::LessonWindow window;
        QVERIFY(window.start(deckOf(3), { { QStringLiteral("NPEdit1"), 1 } }));
        // Declared after the window, so it is destroyed first, while the parts it was given still
        // exist.
        LessonExportBinding binding(
            *window.deck, *window.speech, *window.lesson, { window.commands, window.messages }, &window.window);
        const QString target = window.folder.filePath(QStringLiteral("walk.wav"));
        // Stands in for running the dialog modally: it enters the file name and returns true for
        // an accepted dialog.
        binding.setDialogRunner([&](ExportLessonDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(target);
            return true;
        });
        // The spy must listen before the command is sent, or an early signal would be lost.
        QSignalSpy finished(&binding, &LessonExportBinding::exportFinished);
        window.commands.send(shell::CommandId::ExportLesson);
        // No event loop turn lies between the command and this check, so the progress dialog must
        // be up when send returns.
        QVERIFY(binding.progressDialog());
        QVERIFY(binding.progressDialog()->isVisible());
        // wait counts only a signal that arrives while it runs.
        QVERIFY(finished.wait(30000));
        const auto outcome = finished.at(0).at(0).value<ExportOutcome>();
        QCOMPARE(outcome.status, Status::Written);
        QCOMPARE(outcome.pages, 3);
        QVERIFY(QFileInfo::exists(target));
        QVERIFY(window.messages.texts.last().contains(target));
        QVERIFY(!binding.progressDialog() || !binding.progressDialog()->isVisible());
    }

    void cancelFromTheProgressDialogLeavesNothing()
    {
        test::LessonWindow window;
        // A long deck, read five times over, keeps the export busy until the click on Cancel.
        QVERIFY(window.start(deckOf(200), {}));
        LessonExportBinding binding(
            *window.deck, *window.speech, *window.lesson, { window.commands, window.messages }, &window.window);
        // A folder of its own, so that the listing at the end shows only what the export left.
        QDir out(window.folder.filePath(QStringLiteral("out")));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        ExportChoices choices;
        choices.repeats = 5;
        choices.format = SoundFormat::Opus;
        choices.target = out.filePath(QStringLiteral("walk.opus"));
        QSignalSpy finished(&binding, &LessonExportBinding::exportFinished);
        QVERIFY(binding.startExport(choices));
        // Waits for the first progress step, so that the cancel hits a lesson already being
        // written.
        QTRY_VERIFY_WITH_TIMEOUT(binding.progressDialog()->value() >= 1, 30000);
        // Takes the first push button found, which relies on Cancel being the only one in the
        // dialog.
        binding.progressDialog()->findChild<QPushButton *>()->click();
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.at(0).at(0).value<ExportOutcome>().status, Status::Cancelled);
        QVERIFY(window.messages.texts.last().contains(QStringLiteral("取り消しました")));
        // Hidden entries count too, so a leftover temporary file with a dotted name would also
        // fail the test.
        QCOMPARE(out.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_MAIN(TestLessonExportWindow)
#include "test_lesson_export_window.moc"
