// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeckWindow.h"

#include "deck/widgets/DisplaySettingsDialog.h"
#include "shell/CommandId.h"
#include "shell/SettingsStore.h"

#include <QCheckBox>

#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace cardeon;
using test::DeckWindow;

namespace {
// Checks how the deck binding turns stored settings and a deck file into what the widgets show. A
// test writes its settings and files first, because start() loads the deck and makes the first
// display; it then calls the binding or sends commands and compares fields, combo and counter. The
// binding's page calls answer 0 on success, and currentField() reads the deck itself, so it gives
// a text even while its widget is hidden. These three pages form two title runs: Greetings on
// pages one and two, Travel on page three.
const QByteArray ThreePages = "Greetings,Morning,Good morning.,おはよう。,ohayō\n"
                              "Greetings,Evening,Good evening.,こんばんは。,konbanwa\n"
                              "Travel,Station,Where is the station?,駅はどこですか。,eki\n";
}

// The deck binding on real widgets: the start-up load, page display with hidden fields, the
// Title combo and the page commands.
class TestDeckBinding : public QObject
{
    Q_OBJECT
private slots:
    void startUpChoosesTheFile_data();
    void startUpChoosesTheFile();
    void openingAnotherDeckReplacesTheKeptOne();
    void startUpWithNothingReadableStaysSilent();
    void hiddenFieldsAndReveal();
    void typedTextSurvivesHidingOnlyInShownFields();
    void newDisplaySettingsApplyFromTheNextDisplay();
    void titleComboShowsTheRunOfTheCurrentPage();
    void choosingATitleJumpsWithoutWaiting();
    void pageCommands_data();
    void pageCommands();
    void headerRowNamesTheLabels();
    void deckOverTheLimitSaysHowManyPagesWereRead();
};

// Each row names the stored deck and delimiter, the deck that must end up loaded, its first text,
// the messages and the path to keep for the next start.
void TestDeckBinding::startUpChoosesTheFile_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kugiri");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QStringList>("messages");
    // The deck the next start opens: a stored deck that does not load stays stored.
    QTest::addColumn<QString>("toStore");

    QTest::newRow("stored file with comma") << "mine.csv" << 44 << "mine.csv"
                                            << "mine 1st" << QStringList {} << "mine.csv";
    QTest::newRow("stored file with tab") << "mine.txt" << 9 << "mine.txt"
                                          << "tab 1st" << QStringList {} << "mine.txt";
    // 59 is neither 44 nor 9, and the tab file still loads properly with it.
    QTest::newRow("any other delimiter value means tab") << "mine.txt" << 59 << "mine.txt"
                                                         << "tab 1st" << QStringList {} << "mine.txt";
    // A missing stored deck is passed over without a message, unlike a broken one. The stored tab
    // delimiter still applies to the default file.
    QTest::newRow("stored file missing: default with the stored delimiter") << "gone.csv" << 9 << "data.csv"
                                                                            << "tab" << QStringList {} << "gone.csv";
    QTest::newRow("stored file broken: its message, then the default")
        << "broken.csv" << 44 << "data.csv"
        << "default"
        << QStringList { "column numbers are over max\n1行目: 項目が5つを超えています。"
                         "項目の中のカンマは、その項目を \" で囲むと文字として読まれます。" }
        << "broken.csv";
    // A named pipe with no writer must neither hold the start nor be read.
    QTest::newRow("stored file is a named pipe: its message, then the default")
        << "pipe.csv" << 44 << "data.csv"
        << "default"
        << QStringList { "{folder}/pipe.csv は名前付きパイプです。"
                         "データファイルとして読めるのは普通のファイルだけです。" }
        << "pipe.csv";
    // With no stored path the stored delimiter is ignored: 9 is in the store, yet the default file
    // is read with commas.
    QTest::newRow("nothing stored: default with comma") << "" << 9 << "data.csv"
                                                        << "default" << QStringList {} << "data.csv";
}

// Lays out every file the rows refer to, stores the row's settings and then starts once, comparing
// both the loaded deck and the one kept for the next start.
void TestDeckBinding::startUpChoosesTheFile()
{
    QFETCH(QString, stored);
    QFETCH(int, kugiri);
    QFETCH(QString, loaded);
    QFETCH(QString, firstField);
    QFETCH(QStringList, messages);
    QFETCH(QString, toStore);

    DeckWindow w;
    w.writeFile("mine.csv", "T,S,mine 1st,mine 2nd\n");
    w.writeFile("mine.txt", "T\tS\ttab 1st\ttab 2nd\n");
    w.writeFile("broken.csv", "a,b,c,d,e,f\n");
    QCOMPARE(::mkfifo(QFile::encodeName(w.folder.filePath(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    messages.replaceInStrings(QStringLiteral("{folder}"), w.folder.path());
    // One line that reads differently by delimiter: split at commas its third field is "default",
    // split at tabs it is "tab". The first text thus shows which delimiter the fallback used.
    const QString defaultFile = w.writeFile("data.csv", "T,S,default,x\tS\ttab\n");
    // An empty name leaves the key unwritten, which is the state of a first run.
    if (!stored.isEmpty())
        w.settings.store().writeString(QStringLiteral("DataFile"), w.folder.filePath(stored));
    w.settings.store().writeDword(QStringLiteral("SKugiri"), kugiri);

    deck::DeckBinding &deck = w.start(defaultFile);
    QCOMPARE(deck.dataFilePath(), w.folder.filePath(loaded));
    QCOMPARE(w.controls.firstEdit->toPlainText(), firstField);
    QCOMPARE(w.counter(), QStringLiteral("1/1"));
    QCOMPARE(w.messages.texts, messages);
    // This differs from dataFilePath() on the rows that fall back: the default is on screen, but
    // the stored deck remains the one to try next time.
    QCOMPARE(deck.dataFileToStore(), w.folder.filePath(toStore));
}

// The deck that could not be loaded is kept for storing only until another deck is opened
// successfully; from then on the new path takes its place.
void TestDeckBinding::openingAnotherDeckReplacesTheKeptOne()
{
    DeckWindow w;
    const QString defaultFile = w.writeFile("data.csv", "T,S,default,x\n");
    const QString other = w.writeFile("other.csv", "T,S,other,x\n");
    // This file is not written, so the start falls back to the default deck.
    w.settings.store().writeString(QStringLiteral("DataFile"), w.folder.filePath(QStringLiteral("unplugged.csv")));
    deck::DeckBinding &deck = w.start(defaultFile);
    QCOMPARE(deck.dataFileToStore(), w.folder.filePath(QStringLiteral("unplugged.csv")));

    w.desktop->openAnswer = deck::DataFileDesktop::OpenChoice { other, true };
    QVERIFY(w.commands.send(shell::CommandId::OpenDataFile));
    QCOMPARE(deck.dataFilePath(), other);
    QCOMPARE(deck.dataFileToStore(), other);
}

// Stored deck and default file are both missing: the window comes up empty and without a message,
// and the stored path stays current.
void TestDeckBinding::startUpWithNothingReadableStaysSilent()
{
    DeckWindow w;
    const QString stored = w.folder.filePath(QStringLiteral("unplugged.csv"));
    w.settings.store().writeString(QStringLiteral("DataFile"), stored);
    deck::DeckBinding &deck = w.start();
    QCOMPARE(deck.pageCount(), 0);
    // The position is counted from one even with no pages, hence "1/0".
    QCOMPARE(w.counter(), QStringLiteral("1/0"));
    QCOMPARE(w.controls.titleCombo->count(), 0);
    // Four default strings; Qt compares a null string equal to an empty one, so this demands four
    // empty fields.
    QCOMPARE(w.fields(), QStringList(4));
    QVERIFY(w.messages.texts.isEmpty());
    QCOMPARE(deck.dataFilePath(), stored);
}

void TestDeckBinding::hiddenFieldsAndReveal()
{
    DeckWindow w;
    // Turns the 1st Language off before the start, so the very first display already leaves it
    // empty.
    w.settings.store().writeDword(QStringLiteral("DSet1"), 0);
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", ThreePages));
    QCOMPARE(w.fields(), (QStringList { "Morning", "", "おはよう。", "ohayō" }));

    QCOMPARE(deck.nextPage(), 0);
    QCOMPARE(w.fields(), (QStringList { "Evening", "", "こんばんは。", "konbanwa" }));
    QCOMPARE(w.counter(), QStringLiteral("2/3"));

    // Revealing fills in the hidden field of the same page; the counter must not move.
    QCOMPARE(deck.toggleHiddenFields(), 0);
    QVERIFY(deck.hiddenShown());
    QCOMPARE(w.fields(), (QStringList { "Evening", "Good evening.", "こんばんは。", "konbanwa" }));
    QCOMPARE(w.counter(), QStringLiteral("2/3"));

    QCOMPARE(deck.toggleHiddenFields(), 0);
    QVERIFY(!deck.hiddenShown());
    QCOMPARE(w.fields(), (QStringList { "Evening", "", "こんばんは。", "konbanwa" }));

    // Reveals the fields again and then turns the page: the reveal lasts for one page only, so the
    // next page comes up with its 1st Language hidden.
    QCOMPARE(deck.toggleHiddenFields(), 0);
    QCOMPARE(deck.nextPage(), 0);
    QVERIFY(!deck.hiddenShown());
    QCOMPARE(w.controls.firstEdit->toPlainText(), QString());
    // The widget is empty at this point, but the deck still gives the text.
    QCOMPARE(deck.currentField(2), QStringLiteral("Where is the station?"));
}

// Hiding clears the hidden field alone and does not redraw the page. The typed word in the 1st
// Language therefore stays, while the 2nd Language goes empty again.
void TestDeckBinding::typedTextSurvivesHidingOnlyInShownFields()
{
    DeckWindow w;
    w.settings.store().writeDword(QStringLiteral("DSet2"), 0);
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", ThreePages));
    QCOMPARE(deck.toggleHiddenFields(), 0);
    w.controls.firstEdit->setPlainText(QStringLiteral("typed"));
    QCOMPARE(deck.toggleHiddenFields(), 0);
    QCOMPARE(w.controls.firstEdit->toPlainText(), QStringLiteral("typed"));
    QCOMPARE(w.controls.secondEdit->toPlainText(), QString());
    // Typing changes the widget only; the deck keeps the text from the file.
    QCOMPARE(deck.currentField(2), QStringLiteral("Good morning."));
}

// The dialog works on the settings object of the binding's model, so accepting it takes effect
// without a restart, but the page on screen is left as it is.
void TestDeckBinding::newDisplaySettingsApplyFromTheNextDisplay()
{
    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", ThreePages));
    deck::DisplaySettingsDialog dialog(deck.model().settings(), &w.settings.store(), &w.window);
    dialog.findChild<QCheckBox *>(QStringLiteral("SecondCheck"))->setChecked(false);
    dialog.accept();
    // Still visible: the new setting waits for the next display.
    QCOMPARE(w.controls.secondEdit->toPlainText(), QStringLiteral("おはよう。"));

    QCOMPARE(deck.nextPage(), 0);
    QCOMPARE(w.controls.secondEdit->toPlainText(), QString());
    QCOMPARE(deck.toggleHiddenFields(), 0);
    QCOMPARE(w.controls.secondEdit->toPlainText(), QStringLiteral("こんばんは。"));
    // Starts at -1 because 0 is the expected value, so an untouched variable cannot pass for a
    // stored one.
    std::int32_t stored = -1;
    QVERIFY(w.settings.store().readDword(QStringLiteral("DSet2"), stored));
    QCOMPARE(stored, 0);
}

// The combo has one entry per run of neighbouring pages with the same title, not one per distinct
// title. Titles A, AB, A, A give the entries A, AB, A, and the selected entry follows the position
// of the page.
void TestDeckBinding::titleComboShowsTheRunOfTheCurrentPage()
{
    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", "A,1\nAB,2\nA,3\nA,4\n"));
    QCOMPARE(w.comboEntries(), (QStringList { "A", "AB", "A" }));
    QCOMPARE(w.controls.titleCombo->currentIndex(), 0);
    QCOMPARE(deck.nextPage(), 0);
    QCOMPARE(w.controls.titleCombo->currentIndex(), 1);
    QCOMPARE(deck.lastPage(), 0);
    // The last page belongs to the second run of A, entry 2. Looking the title up by its text
    // would find entry 0.
    QCOMPARE(w.controls.titleCombo->currentIndex(), 2);
    QCOMPARE(deck.firstPage(), 0);
    QCOMPARE(w.controls.titleCombo->currentIndex(), 0);
}

void TestDeckBinding::choosingATitleJumpsWithoutWaiting()
{
    DeckWindow w;
    // The window has to be on screen for the focus check further down.
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", ThreePages));
    QCOMPARE(w.comboEntries(), (QStringList { "Greetings", "Travel" }));

    w.controls.titleCombo->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it itself.
    emit w.controls.titleCombo->activated(1);
    // The page changes at once, while the counter and the fields may follow later from the event
    // loop. That is why the counter is awaited with QTRY_COMPARE and the page is not.
    QCOMPARE(deck.currentPage(), 2);
    QTRY_COMPARE(w.counter(), QStringLiteral("3/3"));
    QCOMPARE(w.controls.firstEdit->toPlainText(), QStringLiteral("Where is the station?"));
    QTRY_VERIFY(w.controls.titleLabel->hasFocus());

    // Choosing the entry again while on a later page of its run goes back to its first page.
    QCOMPARE(deck.firstPage(), 0);
    // Page two is still in the Greetings run, so the combo already stands at entry 0 and its index
    // does not change. Only activated() reports such a repeated choice.
    QCOMPARE(deck.nextPage(), 0);
    emit w.controls.titleCombo->activated(0);
    QTRY_COMPARE(w.counter(), QStringLiteral("1/3"));
}

void TestDeckBinding::pageCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("counter");

    QTest::newRow("804 next") << int(shell::CommandId::NextPage) << "3/3";
    QTest::newRow("805 previous") << int(shell::CommandId::PreviousPage) << "1/3";
    QTest::newRow("808 first") << int(shell::CommandId::FirstPage) << "1/3";
    QTest::newRow("809 last") << int(shell::CommandId::LastPage) << "3/3";
    // No field is hidden by the settings here; the row checks that the command leaves the page
    // alone.
    QTest::newRow("807 reveal leaves the counter") << int(shell::CommandId::ToggleHidden) << "2/3";
}

void TestDeckBinding::pageCommands()
{
    QFETCH(int, command);
    QFETCH(QString, counter);

    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", ThreePages));
    // Starts from the middle page, so there is a page to move to in both directions.
    QCOMPARE(deck.nextPage(), 0);
    QVERIFY(w.commands.send(static_cast<std::uint16_t>(command)));
    QCOMPARE(w.counter(), counter);
}

void TestDeckBinding::headerRowNamesTheLabels()
{
    DeckWindow w;
    // With this setting the first line of the file supplies label names and is not counted as a
    // page, which leaves one page out of two lines.
    w.settings.store().writeDword(QStringLiteral("DTitle"), 1);
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", "場面,副題,English,日本語\nA,a\n"));
    QCOMPARE(deck.pageCount(), 1);
    QCOMPARE(w.controls.titleLabel->windowTitle(), QStringLiteral("場面"));
    QCOMPARE(w.controls.secondLabel->windowTitle(), QStringLiteral("日本語"));
    QCOMPARE(w.controls.secondLabel->accessibleName(), QStringLiteral("日本語"));
    // The header row has four fields, so nothing is given for the fifth label.
    QCOMPARE(w.controls.memoLabel->windowTitle(), QString());
    // A label the header row leaves empty keeps its built-in name.
    QCOMPARE(w.controls.memoLabel->accessibleName(), QStringLiteral("Memorandum"));
}

void TestDeckBinding::deckOverTheLimitSaysHowManyPagesWereRead()
{
    DeckWindow w;
    QByteArray bytes;
    // One page more than the limit of 51200: the deck still loads, the surplus page is dropped and
    // a single message reports it.
    for (int i = 0; i < 51201; ++i)
        bytes += "t,s\n";
    deck::DeckBinding &deck = w.start(w.writeFile("data.csv", bytes));
    QCOMPARE(deck.pageCount(), 51200);
    QCOMPARE(w.counter(), QStringLiteral("1/51200"));
    QCOMPARE(w.messages.texts.size(), 1);
    // Checks only that the message gives the number of pages, and prints the whole text on
    // failure.
    QVERIFY2(
        w.messages.texts.constFirst().contains(QStringLiteral("51200")), qPrintable(w.messages.texts.constFirst()));
}

QTEST_MAIN(TestDeckBinding)
#include "test_deck_binding.moc"
