// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeckWindow.h"
#include "deck/widgets/QtDataFileDesktop.h"
#include "support/WithoutFilePermissionOverride.h"

#include "shell/CommandId.h"
#include "shell/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace cardeon;
using test::DeckWindow;

namespace {
// Two pages under one title, so the title list holds a single entry for both. Each line gives
// title, subtitle, first text, second text and memo. The differing texts, "two" and "zwei" on the
// second page, let the tests tell which page and which language is showing.
const QByteArray Original = "Old,s,old first,old second,m\nOld,s,two,zwei,m\n";
}

// Open, New, Edit and Swap on temporary files, with the dialogs answered by the test.
class TestDataFileCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot once for each row that its _data partner adds, so every row starts with
    // its own DeckWindow and temporary folder.
    void openChoosesTheDelimiterByFilter_data();
    void openChoosesTheDelimiterByFilter();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void newFile_data();
    void newFile();
    void editHandsOverTheCurrentFile();
    void noProgramForTheFileSaysWhereItIs_data();
    void noProgramForTheFileSaysWhereItIs();
    void swapExchangesTheLanguages();
    void swapWithNoPagesSaysSo();
};

void TestDataFileCommands::openChoosesTheDelimiterByFilter_data()
{
    QTest::addColumn<bool>("commaFilter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("kugiri");

    // The same bytes are read in both rows. Split at commas, "N,a\tb,c" begins with the title "N";
    // split at tabs it begins with "N,a". The numbers 44 and 9 are the character codes of the
    // comma and the tab, the form in which SKugiri stores the delimiter.
    QTest::newRow("a .txt file with the CSV filter reads commas") << true << "N" << 44;
    QTest::newRow("the text filter reads tabs") << false << "N,a" << 9;
}

void TestDataFileCommands::openChoosesTheDelimiterByFilter()
{
    QFETCH(bool, commaFilter);
    QFETCH(QString, title);
    QFETCH(int, kugiri);

    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", Original));
    // Leaves the first page, so that finding page 0 after the open shows the position was reset
    // and not merely untouched.
    QCOMPARE(deck.nextPage(), 0);
    // The name ends in .txt in both rows, so a comma result can come only from the chosen filter.
    const QString path = w.writeFile("new.txt", "N,a\tb,c\nN,a\tb,c\nN,a\tb,c\n");
    w.desktop->openAnswer = deck::DataFileDesktop::OpenChoice { path, commaFilter };

    QVERIFY(w.commands.send(shell::CommandId::OpenDataFile));
    QCOMPARE(deck.dataFilePath(), path);
    QCOMPARE(deck.currentPage(), 0);
    QCOMPARE(w.controls.titleCombo->currentText(), title);
    QCOMPARE(w.counter(), QStringLiteral("1/3"));
    std::int32_t stored = 0;
    QVERIFY(w.settings.store().readDword(QStringLiteral("SKugiri"), stored));
    QCOMPARE(stored, kugiri);
    QVERIFY(w.messages.texts.isEmpty());
}

void TestDataFileCommands::failedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");

    // The refusals say on which line and why after their own words; "{folder}" stands for the
    // folder of the files.
    QTest::newRow("cancelled dialog") << "" << QByteArray() << QStringList {};
    // Empty bytes tell the test not to write the file, so here the path leads to nothing.
    QTest::newRow("missing file") << "missing.csv" << QByteArray()
                                  << QStringList { "Can't read data\n{folder}/missing.csv がありません。" };
    QTest::newRow("a file without permission to read")
        << "secret.csv" << QByteArray()
        << QStringList { "Can't read data\n{folder}/secret.csv を読む権限がありません。" };
    // The length is given because the data holds zero bytes, at the first of which a plain C
    // string would end. The count of 19 takes in the literal's own closing zero.
    QTest::newRow("bytes that are no text")
        << "picture.csv" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\x8F\xFF", 19)
        << QStringList {
               "{folder}/picture.csv はテキストのファイルではありません（UTF-8 でも Shift-JIS でもありません）。",
               "Can't read data"
           };
    QTest::newRow("sixth field") << "bad.csv" << QByteArray("a\tb\n\na\tb\tc\td\te\tf\n")
                                 << QStringList { "column numbers are over max\n3行目: 項目が5つを超えています。"
                                                  "項目の中のタブは、その項目を \" で囲むと文字として読まれます。",
                                        "Can't read data" };
    // One byte over the limit of 1000, in the fifth field, which the message calls Memorandum.
    QTest::newRow("field too long")
        << "long.csv"
        << "a\tb\tc\td\t" + QByteArray(1001, 'x') + "\n"
        << QStringList { "charactor numbers are over max\n1行目: Memorandumの項目が1000バイトを超えています。",
               "Can't read data" };
    QTest::newRow("quote left open")
        << "open.csv"
        << "a\t\"b\nc\td\n" + QByteArray(1000, 'x') + "\n"
        << QStringList { "charactor numbers are over max\n3行目: SubTitleの項目が1000バイトを超えています。\n"
                         "1行目で開いた \" が閉じていません。",
               "Can't read data" };
    // Opened without waiting for a writer, so the window never freezes.
    QTest::newRow("a named pipe") << "pipe.csv" << QByteArray()
                                  << QStringList { "{folder}/pipe.csv は名前付きパイプです。"
                                                   "データファイルとして読めるのは普通のファイルだけです。",
                                         "Can't read data" };
    QTest::newRow("a folder") << "folder.csv" << QByteArray()
                              << QStringList { "{folder}/folder.csv はフォルダです。"
                                               "データファイルとして読めるのは普通のファイルだけです。",
                                     "Can't read data" };
}

void TestDataFileCommands::failedOpenChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);

    DeckWindow w;
    const QString original = w.writeFile("data.csv", Original);
    // The pipe, the folder and the unreadable file are made for every row, so a row picks one by
    // name alone.
    QCOMPARE(::mkfifo(QFile::encodeName(w.folder.filePath(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("folder.csv")));
    w.writeFile(QStringLiteral("secret.csv"), "a,b\n");
    // Permissions go only after the contents are written.
    QVERIFY(QFile::setPermissions(w.folder.filePath(QStringLiteral("secret.csv")), QFileDevice::Permissions()));
    // The temporary folder's path is known only now, not when the rows were built.
    messages.replaceInStrings(QStringLiteral("{folder}"), w.folder.path());
    deck::DeckBinding &deck = w.start(original);
    // Moves to the second page, so a failed open that reset the position would show up below.
    QCOMPARE(deck.nextPage(), 0);
    // With no name the answer stays unset, which is how the scripted desktop reports a cancelled
    // dialog.
    if (!file.isEmpty()) {
        const QString path = bytes.isEmpty() ? w.folder.filePath(file) : w.writeFile(file, bytes);
        w.desktop->openAnswer = deck::DataFileDesktop::OpenChoice { path, false };
    }

    {
        // The superuser reads any file; without that power it meets permissions as a user does.
        const test::WithoutFilePermissionOverride asUser;
        // The command counts as handled even when the open fails; the failure shows only in the
        // messages.
        QVERIFY(w.commands.send(shell::CommandId::OpenDataFile));
    }
    QCOMPARE(w.messages.texts, messages);
    QCOMPARE(deck.dataFilePath(), original);
    QCOMPARE(deck.pageCount(), 2);
    QCOMPARE(deck.currentPage(), 1);
    QCOMPARE(w.counter(), QStringLiteral("2/2"));
    QCOMPARE(w.controls.firstEdit->toPlainText(), QStringLiteral("two"));
    QCOMPARE(w.comboEntries(), QStringList { "Old" });
    // A successful open stores the delimiter, so its absence shows that the refused file left no
    // trace in the settings.
    QVERIFY(!w.settings.store().contains(QStringLiteral("SKugiri")));
}

void TestDataFileCommands::newFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("a new name is created empty") << "fresh.csv" << QStringList {} << true;
    QTest::newRow("an existing file is left alone")
        << "data.csv" << QStringList { "ファイルが存在します。\n別の名前で保存してください。" } << false;
    QTest::newRow("a folder that does not exist")
        << "no/such/folder.csv" << QStringList { "ファイルを作成できませんでした。" } << false;
    QTest::newRow("cancelled") << "" << QStringList {} << false;
}

void TestDataFileCommands::newFile()
{
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(bool, handedOver);

    DeckWindow w;
    const QString original = w.writeFile("data.csv", Original);
    deck::DeckBinding &deck = w.start(original);
    const QString path = w.folder.filePath(name);
    // An unset answer stands for the cancelled dialog.
    if (!name.isEmpty())
        w.desktop->newAnswer = path;

    QVERIFY(w.commands.send(shell::CommandId::NewDataFile));
    QCOMPARE(w.messages.texts, messages);
    QCOMPARE(w.desktop->handedOver, handedOver ? QStringList { path } : QStringList {});
    if (handedOver)
        QCOMPARE(QFileInfo(path).size(), 0);
    // Holds for every row: the current deck keeps its bytes and stays the open one, even when a
    // new file was created.
    QFile kept(original);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), Original);
    QCOMPARE(deck.dataFilePath(), original);
}

void TestDataFileCommands::editHandsOverTheCurrentFile()
{
    DeckWindow w;
    const QString original = w.writeFile("data.csv", Original);
    w.start(original);
    QVERIFY(w.commands.send(shell::CommandId::EditDataFile));
    QCOMPARE(w.desktop->handedOver, QStringList { original });
}

void TestDataFileCommands::noProgramForTheFileSaysWhereItIs_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("saying");
    QTest::newRow("edit") << int(shell::CommandId::EditDataFile) << "data.csv"
                          << "このファイルを開くプログラムが見つかりませんでした。";
    QTest::newRow("new") << int(shell::CommandId::NewDataFile) << "fresh.csv"
                         << "新しいデータファイルを作りましたが、開くプログラムが見つかりませんでした。";
}

void TestDataFileCommands::noProgramForTheFileSaysWhereItIs()
{
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(QString, saying);
    DeckWindow w;
    const QString original = w.writeFile("data.csv", Original);
    w.start(original);
    // Must follow start(), which creates the scripted desktop; until then the pointer is null.
    w.desktop->editorFound = false;
    const QString path = w.folder.filePath(file);
    // Only the New command asks for this name. In the edit row the path equals the current deck's,
    // so the same checks below serve both rows.
    w.desktop->newAnswer = path;

    QVERIFY(w.commands.send(static_cast<std::uint16_t>(command)));
    QCOMPARE(w.desktop->handedOver, QStringList { path });
    QCOMPARE(w.messages.texts.size(), 1);
    // Only the opening words are compared here; the file's location is checked through the
    // recorded address.
    QVERIFY2(w.messages.texts.constFirst().startsWith(saying), qPrintable(w.messages.texts.constFirst()));
    QCOMPARE(w.messages.addresses, QStringList { QDir::toNativeSeparators(path) });
    // The desktop's own opener answers too: with no program for the file it says so.
    QVERIFY(!deck::QtDataFileDesktop().openInEditor(path));
}

void TestDataFileCommands::swapExchangesTheLanguages()
{
    DeckWindow w;
    // Written before start(), so the binding comes up with the second text hidden; the empty field
    // below confirms it.
    w.settings.store().writeDword(QStringLiteral("DSet2"), 0);
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", Original));
    QCOMPARE(w.controls.secondEdit->toPlainText(), QString());

    QVERIFY(w.commands.send(shell::CommandId::SwapLanguages));
    QCOMPARE(w.controls.firstEdit->toPlainText(), QStringLiteral("old second"));
    // The swap shows both texts of the current page although the second was hidden before, while
    // hiddenShown() stays false.
    QCOMPARE(w.controls.secondEdit->toPlainText(), QStringLiteral("old first"));
    QCOMPARE(w.counter(), QStringLiteral("1/2"));
    QVERIFY(!deck.hiddenShown());
    QCOMPARE(deck.nextPage(), 0);
    // The second page is exchanged too, so the swap covers the deck and not just the page on view.
    // Field 2 is the first text and field 3 the second, counted from 0.
    QCOMPARE(deck.currentField(2), QStringLiteral("zwei"));

    // A second swap undoes the first, here sent from the second page.
    QVERIFY(w.commands.send(shell::CommandId::SwapLanguages));
    QCOMPARE(deck.currentField(2), QStringLiteral("two"));
    QCOMPARE(deck.currentField(3), QStringLiteral("zwei"));
    QVERIFY(w.messages.texts.isEmpty());
}

void TestDataFileCommands::swapWithNoPagesSaysSo()
{
    DeckWindow w;
    // Without an argument the default deck is a none.csv that was not written, so there are no
    // pages. The single message expected below also shows that this start-up is silent.
    w.start();
    QVERIFY(w.commands.send(shell::CommandId::SwapLanguages));
    QCOMPARE(w.messages.texts, QStringList { "入れ替えるテキストがありません。" });
}

QTEST_MAIN(TestDataFileCommands)
#include "test_data_file_commands.moc"
