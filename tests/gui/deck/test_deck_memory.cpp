// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeckWindow.h"

#include "deck/widgets/DeckDropTarget.h"
#include "deck/widgets/PhraseZoom.h"
#include "shell/CommandId.h"
#include "shell/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace cardeon;
using test::DeckWindow;

namespace {

// Pages whose 1st Language is "<deck letter><page number>": "a1", "a2", ...
QByteArray pagesOf(char deck, int count, char delimiter = ',')
{
    // A row holds four fields, title, subtitle, 1st Language and 2nd Language, with no memo.
    // pagesOf('a', 2) gives "T,s,a1,x" and "T,s,a2,x", each ended by a line feed, so the tests can
    // tell deck and page from the 1st Language alone.
    QByteArray bytes;
    for (int page = 1; page <= count; ++page) {
        bytes += "T" + QByteArray(1, delimiter) + "s" + QByteArray(1, delimiter) + QByteArray(1, deck)
            + QByteArray::number(page) + QByteArray(1, delimiter) + "x\n";
    }
    return bytes;
}

// What the window's next start finds: the data file it had, the same settings.
deck::DeckBinding &restart(DeckWindow &w)
{
    // The path is read from the old binding, so it must be stored before the reset destroys that
    // binding. References the caller still holds to the old binding dangle from the reset on; use
    // the returned one.
    w.settings.store().writeString(QStringLiteral("DataFile"), w.binding->dataFilePath());
    w.binding.reset();
    return w.start();
}

// Reads the widget and not the binding, so a comparison with it also proves that the page reached
// the screen.
QString firstText(const DeckWindow &w) { return w.controls.firstEdit->toPlainText(); }

// Drops a file on a widget as the desktop would; true when the drop was taken.
bool drop(QWidget *target, const QString &path)
{
    // Both events only point at this data. sendEvent delivers them before it returns, so a local
    // object lives long enough.
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(path) });
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop is sent even when the enter was refused, so callers that expect a refusal also
    // check that the deck and the fields did not change.
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    // Lets work that the drop has queued run before the caller looks at the window.
    QCoreApplication::processEvents();
    return enter.isAccepted() && dropped.isAccepted();
}

} // namespace

// What the deck keeps for the learner between decks and runs: the recent decks, each deck's
// page, the text size; and decks that arrive by a drop.
class TestDeckMemory : public QObject
{
    Q_OBJECT
private slots:
    void recentDecksAcrossARestart();
    void recentDeckOpensWithItsDelimiter();
    void vanishedRecentDeckLeavesTheList_data();
    void vanishedRecentDeckLeavesTheList();
    void resetForgetsTheDecks();
    void pageIsKept_data();
    void pageIsKept();
    void droppedDeckOpens_data();
    void droppedDeckOpens();
    void dropIsRefusedWhileOpenIs_data();
    void dropIsRefusedWhileOpenIs();
    void textDropStillReachesTheField();
    void openDialogStartsInTheDecksFolder();
    void textSizeIsKept();
};

void TestDeckMemory::recentDecksAcrossARestart()
{
    DeckWindow w;
    // The deck opened at start-up must enter the recent list as well: a.csv is listed below
    // although openDeck was never called for it.
    deck::DeckBinding &first = w.start(w.writeFile("a.csv", pagesOf('a', 2)));
    QCOMPARE(first.openDeck(w.writeFile("b.csv", pagesOf('b', 2)), ','), 0);
    QCOMPARE(first.openDeck(w.writeFile("c.csv", pagesOf('c', 2)), ','), 0);

    // From here on "first" refers to a destroyed binding; only "again" may be used.
    deck::DeckBinding &again = restart(w);
    QStringList listed;
    for (const deck::RecentDeck &entry : again.recentDecks().entries())
        listed << QFileInfo(entry.path).fileName();
    // The newest deck comes first, and the order has to survive the restart.
    QCOMPARE(listed, (QStringList { "c.csv", "b.csv", "a.csv" }));
    QCOMPARE(firstText(w), QStringLiteral("c1"));
    // Entries count from 0, so 2 is a.csv, the oldest. Opening it moves it to the front, which the
    // check on entries().front() below proves.
    QCOMPARE(again.openRecentDeck(2), 0);
    QCOMPARE(firstText(w), QStringLiteral("a1"));
    QCOMPARE(QFileInfo(again.recentDecks().entries().front().path).fileName(), QStringLiteral("a.csv"));
    QVERIFY(w.messages.texts.isEmpty());
}

void TestDeckMemory::recentDeckOpensWithItsDelimiter()
{
    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("a.csv", pagesOf('a', 1)));
    // A tab deck named .csv, opened with the text filter: the list keeps the tab for it.
    const QString tabs = w.writeFile("tabs.csv", pagesOf('t', 1, '\t'));
    // The dialog's answer: the path, and false for the filter that reads tabs. The name ends in
    // .csv, so a delimiter guessed from the name would be a comma and the row would not split into
    // fields.
    w.desktop->openAnswer = deck::DataFileDesktop::OpenChoice { tabs, false };
    QVERIFY(w.commands.send(shell::CommandId::OpenDataFile));
    // The list is now tabs.csv, a.csv, so index 1 is a.csv. Opening it puts the comma back in use,
    // and the tab needed below can then come only from the list entry.
    QCOMPARE(deck.openRecentDeck(1), 0);
    QCOMPARE(firstText(w), QStringLiteral("a1"));

    // Opening a.csv swapped the two entries, so the second recent command now means tabs.csv.
    QVERIFY(w.commands.send(shell::CommandId::OpenRecentDeck1 + 1));
    QCOMPARE(deck.dataFilePath(), tabs);
    QCOMPARE(firstText(w), QStringLiteral("t1"));
    std::int32_t kugiri = 0;
    QVERIFY(w.settings.store().readDword(QStringLiteral("SKugiri"), kugiri));
    // The setting holds the delimiter as its character code, and 9 is the tab.
    QCOMPARE(kugiri, 9);
}

void TestDeckMemory::vanishedRecentDeckLeavesTheList_data()
{
    QTest::addColumn<QByteArray>("replacement"); // what is at the deck's place now; empty: nothing
    QTest::addColumn<QStringList>("messages"); // how each message begins

    // The %1 stays open here because the path is known only once the test has its folder; the test
    // fills it in.
    const QString gone = QStringLiteral("「%1」を読み込めなかったため、最近使ったファイルの一覧から外しました。");
    QTest::newRow("the file is gone") << QByteArray() << QStringList { gone };
    // A file that exists but cannot be read gives two messages in this order: the reader's own
    // reason, then the notice that the entry was removed.
    QTest::newRow("the file has a sixth field now")
        << QByteArray("a,b,c,d,e,f\n") << QStringList { QStringLiteral("column numbers are over max"), gone };
}

void TestDeckMemory::vanishedRecentDeckLeavesTheList()
{
    QFETCH(QByteArray, replacement);
    QFETCH(QStringList, messages);

    DeckWindow w;
    const QString vanishing = w.writeFile("a.csv", pagesOf('a', 3));
    deck::DeckBinding &deck = w.start(vanishing);
    QCOMPARE(deck.openDeck(w.writeFile("b.csv", pagesOf('b', 3)), ','), 0);
    // Moves b.csv off its first page. If the failed opening reloaded the deck or reset its page,
    // the field would show "b1" and not "b2" below.
    QCOMPARE(deck.nextPage(), 0);
    // The deck was readable when it entered the list and goes bad only afterwards. A replacement
    // is written to the very same path, so the entry still points at it.
    QVERIFY(QFile::remove(vanishing));
    if (!replacement.isEmpty())
        w.writeFile("a.csv", replacement);

    // The list is b.csv, a.csv, so the second command asks for the vanished deck. The command
    // itself still counts as sent although the opening fails.
    QVERIFY(w.commands.send(shell::CommandId::OpenRecentDeck1 + 1));
    // The removal notice is the last message in both rows, and it shows the path with the
    // platform's own separators.
    messages.last() = messages.last().arg(QDir::toNativeSeparators(vanishing));
    // The sizes are compared first so that the loop below cannot index past the end of the shown
    // messages.
    QCOMPARE(w.messages.texts.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i)
        QVERIFY2(w.messages.texts[i].startsWith(messages[i]), qPrintable(w.messages.texts[i]));
    QCOMPARE(deck.recentDecks().entries().size(), std::size_t(1));
    QCOMPARE(deck.recentDecks().indexOf(vanishing), -1);
    // The deck on screen stays as it was.
    QCOMPARE(firstText(w), QStringLiteral("b2"));
    QCOMPARE(w.counter(), QStringLiteral("2/3"));

    // The entry must be gone from the stored list too, or the next start would bring it back.
    deck::DeckBinding &again = restart(w);
    QCOMPARE(again.recentDecks().indexOf(vanishing), -1);
}

void TestDeckMemory::resetForgetsTheDecks()
{
    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("a.csv", pagesOf('a', 3)));
    QCOMPARE(deck.openDeck(w.writeFile("b.csv", pagesOf('b', 3)), ','), 0);
    // Leaves the deck on its third page, so that a page surviving the reset would show after the
    // restart as "b3".
    QCOMPARE(deck.lastPage(), 0);
    // The settings are emptied while the binding is still alive, so whatever it writes on closing
    // comes after the reset.
    w.settings.store().removeAll();
    // The close after the reset still stores the data file; the list and the pages are gone.
    deck::DeckBinding &again = restart(w);
    // The one entry is b.csv, which start-up has just opened; a.csv is forgotten.
    QCOMPARE(again.recentDecks().entries().size(), std::size_t(1));
    QCOMPARE(again.currentPage(), 0);
    QCOMPARE(firstText(w), QStringLiteral("b1"));
}

void TestDeckMemory::pageIsKept_data()
{
    QTest::addColumn<int>("pagesLater"); // the deck's pages when it is opened again
    QTest::addColumn<bool>("byRestart"); // opened again at start-up, else from the recent list
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("counter");

    // Three steps forward from "a1" lead to "a4", page index 3, which is the page to be kept in
    // all rows. With five pages later on, the counter reads "4/5".
    QTest::newRow("across a restart") << 5 << true << "a4"
                                      << "4/5";
    QTest::newRow("across switching decks") << 5 << false << "a4"
                                            << "4/5";
    // With three pages the indexes end at 2, so the kept index 3 no longer exists. The deck then
    // opens at its first page and not at its nearest one.
    QTest::newRow("a deck that became shorter starts at the first page") << 3 << false << "a1"
                                                                         << "1/3";
    QTest::newRow("shorter, at start-up") << 2 << true << "a1"
                                          << "1/2";
    // The boundary case: with four pages index 3 is just still valid and must not be taken for out
    // of range.
    QTest::newRow("the kept page is its last one now") << 4 << false << "a4"
                                                       << "4/4";
}

void TestDeckMemory::pageIsKept()
{
    QFETCH(int, pagesLater);
    QFETCH(bool, byRestart);
    QFETCH(QString, shown);
    QFETCH(QString, counter);

    DeckWindow w;
    const QString path = w.writeFile("a.csv", pagesOf('a', 5));
    deck::DeckBinding &deck = w.start(path);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(deck.nextPage(), 0);
    // Opening another deck is what makes the binding put away the page of a.csv when there is no
    // restart.
    if (!byRestart) {
        QCOMPARE(deck.openDeck(w.writeFile("b.csv", pagesOf('b', 3)), ','), 0);
        QCOMPARE(w.counter(), QStringLiteral("1/3"));
        // Gives b.csv a page of its own, "b2", which the end of the test looks for.
        QCOMPARE(deck.nextPage(), 0);
    }
    // The file changes only after its page was reached, so the kept page meets a deck of another
    // length when it is opened again.
    w.writeFile("a.csv", pagesOf('a', pagesLater));

    // After a restart "deck" dangles, so the checks go through shownDeck.
    deck::DeckBinding &shownDeck = byRestart ? restart(w) : deck;
    // b.csv was opened last, so a.csv is the second entry.
    if (!byRestart)
        QVERIFY(w.commands.send(shell::CommandId::OpenRecentDeck1 + 1));
    QCOMPARE(shownDeck.dataFilePath(), path);
    QCOMPARE(firstText(w), shown);
    QCOMPARE(w.counter(), counter);
    // Every page has the title "T", so the title list stays on its first entry whichever page is
    // shown.
    QCOMPARE(w.controls.titleCombo->currentIndex(), 0);
    QVERIFY(w.messages.texts.isEmpty());
    // Opening a.csv has pushed b.csv down to second place, so the same command now leads back to
    // b.csv.
    if (!byRestart) {
        // The other deck kept its own page meanwhile.
        QVERIFY(w.commands.send(shell::CommandId::OpenRecentDeck1 + 1));
        QCOMPARE(firstText(w), QStringLiteral("b2"));
    }
}

void TestDeckMemory::droppedDeckOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<int>("kugiri");
    QTest::addColumn<bool>("onField");

    // The number is the character code of the delimiter as the settings store it: 44 for the
    // comma, 9 for the tab.
    QTest::newRow(".csv reads commas") << "drop.csv" << ',' << 44 << false;
    // The ending must be compared without regard to case, or this deck would be read with tabs and
    // stay a single field per row.
    QTest::newRow(".CSV in capitals reads commas") << "DROP.CSV" << ',' << 44 << false;
    QTest::newRow(".txt reads tabs") << "drop.txt" << '\t' << 9 << false;
    QTest::newRow("a deck dropped on the 1st Language field") << "drop.txt" << '\t' << 9 << true;
}

void TestDeckMemory::droppedDeckOpens()
{
    QFETCH(QString, name);
    QFETCH(char, delimiter);
    QFETCH(int, kugiri);
    QFETCH(bool, onField);

    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("a.csv", pagesOf('a', 2)));
    const QString path = w.writeFile(name, pagesOf('d', 2, delimiter));
    // A text field is a scroll area whose viewport receives the mouse and drop events, so the drop
    // is aimed there and not at the field itself.
    QVERIFY(drop(onField ? w.controls.firstEdit->viewport() : static_cast<QWidget *>(&w.window), path));
    QCOMPARE(deck.dataFilePath(), path);
    QCOMPARE(firstText(w), QStringLiteral("d1"));
    QCOMPARE(w.counter(), QStringLiteral("1/2"));
    std::int32_t stored = 0;
    // A drop has to store its delimiter too, since start-up knows the deck only from the settings.
    QVERIFY(w.settings.store().readDword(QStringLiteral("SKugiri"), stored));
    QCOMPARE(stored, kugiri);
    // A dropped deck enters the recent list at the front like any opened one.
    QCOMPARE(deck.recentDecks().indexOf(path), 0);
    QVERIFY(w.messages.texts.isEmpty());
}

void TestDeckMemory::dropIsRefusedWhileOpenIs_data()
{
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<bool>("speaking");

    QTest::newRow("while a voice speaks") << false << true;
    QTest::newRow("during a lesson") << true << false;
}

void TestDeckMemory::dropIsRefusedWhileOpenIs()
{
    QFETCH(bool, lesson);
    QFETCH(bool, speaking);

    DeckWindow w;
    deck::DeckBinding &deck = w.start(w.writeFile("a.csv", pagesOf('a', 2)));
    // The first function tells whether a lesson runs, the second whether the voice is silent,
    // hence the negation. One of them blocks opening in each row.
    w.commands.setGuardState({ [lesson] { return lesson; }, [speaking] { return !speaking; } });
    const QString path = w.writeFile("drop.csv", pagesOf('d', 2));
    // The window and a field are tried separately, because a field has a drop handling of its own
    // that could take the file as text.
    QVERIFY(!drop(&w.window, path));
    QVERIFY(!drop(w.controls.secondEdit->viewport(), path));
    QCOMPARE(firstText(w), QStringLiteral("a1"));
    QVERIFY(deck.dataFilePath().endsWith(QStringLiteral("a.csv")));
    // The field got no address of the file either.
    QCOMPARE(w.controls.secondEdit->toPlainText(), QStringLiteral("x"));
    QVERIFY(w.messages.texts.isEmpty());
}

void TestDeckMemory::textDropStillReachesTheField()
{
    DeckWindow w;
    w.start(w.writeFile("a.csv", pagesOf('a', 1)));
    QMimeData data;
    data.setText(QStringLiteral("dropped words"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // An empty path is the sign for "not a deck", on which the filter depends to leave the event
    // alone.
    QVERIFY(deck::DeckDropTarget::deckFileOf(&data).isEmpty());
    // Plain text is no deck: the filter leaves it to the field.
    QWidget *viewport = w.controls.memoEdit->viewport();
    // A viewport that takes no drops would make the next check fail for a reason unrelated to the
    // filter.
    QVERIFY(viewport->acceptDrops());
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
}

void TestDeckMemory::openDialogStartsInTheDecksFolder()
{
    DeckWindow w;
    deck::DeckBinding &deck = w.start();
    w.commands.send(shell::CommandId::OpenDataFile); // the dialog is cancelled
    // With no deck open there is no folder to start from, so the home folder is offered.
    QCOMPARE(w.desktop->askedFolder, QDir::homePath());

    // A subfolder of its own makes the expected folder differ from the one the window's files lie
    // in.
    QDir(w.folder.path()).mkdir(QStringLiteral("decks"));
    const QString path = w.writeFile("decks/a.csv", pagesOf('a', 1));
    QCOMPARE(deck.openDeck(path, ','), 0);
    w.commands.send(shell::CommandId::OpenDataFile);
    QCOMPARE(w.desktop->askedFolder, QFileInfo(path).absolutePath());
}

void TestDeckMemory::textSizeIsKept()
{
    DeckWindow w;
    // Fields as tall as a roomy window makes them: the text grows only while two lines fit.
    for (QPlainTextEdit *edit :
        { w.controls.subTitleEdit, w.controls.firstEdit, w.controls.secondEdit, w.controls.memoEdit })
        edit->resize(350, 150);
    deck::DeckBinding &deck = w.start(w.writeFile("a.csv", pagesOf('a', 1)));
    QPlainTextEdit *field = w.controls.firstEdit;
    // Taken before any zooming, to show later that a larger font does not move or resize the
    // field.
    const QRect place = field->geometry();
    const int normal = deck.zoom()->pixelSize();

    // One notch of the wheel away from the user with Ctrl held: Qt counts in eighths of a degree,
    // so 120 is 15 degrees. The event goes to the viewport, where a real wheel event arrives.
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(field->viewport(), &turn);
    QVERIFY(turn.isAccepted());
    const int larger = deck.zoom()->pixelSize();
    QVERIFY(larger > normal);
    QVERIFY(w.commands.send(shell::CommandId::LargerText));
    // Read from the memo and the subtitle although the wheel turned over the 1st Language: the
    // size applies to the fields together.
    const int largest = QFontInfo(w.controls.memoEdit->font()).pixelSize();
    QVERIFY(largest > larger);
    QCOMPARE(QFontInfo(w.controls.subTitleEdit->font()).pixelSize(), largest);
    QCOMPARE(field->geometry(), place);

    deck::DeckBinding &again = restart(w);
    // Both steps, the wheel's and the command's, must have been stored as one size.
    QCOMPARE(again.zoom()->pixelSize(), largest);
    QVERIFY(w.commands.send(shell::CommandId::SmallerText));
    // One step down lands exactly on the size after the first step up, so the steps are the same
    // in both directions.
    QCOMPARE(again.zoom()->pixelSize(), larger);
    QVERIFY(w.commands.send(shell::CommandId::NormalText));
    QCOMPARE(again.zoom()->pixelSize(), normal);
    // Starts at -1 so that the 0 expected below can only come from the store. 0 stands for the
    // normal size.
    std::int32_t stored = -1;
    QVERIFY(w.settings.store().readDword(QStringLiteral("TextSize"), stored));
    QCOMPARE(stored, 0);
}

QTEST_MAIN(TestDeckMemory)
#include "test_deck_memory.moc"
