// SPDX-License-Identifier: GPL-3.0-or-later

#include "../shell/MainWindowFixture.h"

#include "deck/widgets/PageEditor.h"
#include "shell/CommandId.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon;

// The page editor in the whole program: opened by its key, its preview heard through the real
// speech engine as the speak buttons are, and a save seen in the window at once.
class TestPageEditorProgram : public QObject
{
    Q_OBJECT
private slots:
    void thePreviewSpeaksAndTheSavedDeckShows();
};

void TestPageEditorProgram::thePreviewSpeaksAndTheSavedDeckShows()
{
    // Declared before the fixture, so it is destroyed after it and the deck's folder is there for
    // as long as the window lives.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Travel,Station,Where is the platform for the train to the airport?,空港行きの電車は何番線ですか。,m\n"
               "Travel,Hotel,I have a reservation.,予約してあります。,m\n");
    // Flushes the deck to the disk before the program reads it.
    file.close();
    test::MainWindowFixture f;
    // Must be stored before start(), which opens the deck named here.
    f.settings.store().writeString(QStringLiteral("DataFile"), path);
    QVERIFY(f.start());
    shell::CommandDispatcher &commands = f.window->commands();
    QVERIFY(commands.send(shell::CommandId::NextPage));
    QVERIFY(commands.send(shell::CommandId::EditPages));
    auto *editor = f.window->findChild<deck::PageEditor *>();
    QVERIFY(editor);
    QCOMPARE(editor->currentPage(), 1);

    editor->selectPage(0);
    // With the window's own field empty, the speech can only come from the text in the editor.
    f.control<QPlainTextEdit>("FirstEdit")->clear();
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("SpeakFirstPreview")), Qt::LeftButton);
    // Opening a deck is not allowed while a voice speaks, so the guard of this command tells when
    // speech has begun and, after Stop, when it has ended.
    QVERIFY(QTest::qWaitFor([&] { return !commands.allows(shell::CommandId::OpenDataFile); }, 10000));
    QVERIFY(commands.send(shell::CommandId::Stop));
    QVERIFY(QTest::qWaitFor([&] { return commands.allows(shell::CommandId::OpenDataFile); }, 5000));

    // Changes the page the window is on, index 1, and not the one selected in the editor, so the
    // save shows at once.
    editor->setField(1, 2, QStringLiteral("I booked a room."));
    QVERIFY(editor->save());
    QCOMPARE(f.control<QPlainTextEdit>("FirstEdit")->toPlainText(), QStringLiteral("I booked a room."));
    QVERIFY(f.messages.texts.isEmpty());
    editor->reject();
}

QTEST_MAIN(TestPageEditorProgram)
#include "test_page_editor_program.moc"
