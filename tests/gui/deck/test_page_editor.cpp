// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeckWindow.h"

#include "deck/DeckWriter.h"
#include "deck/PageTableModel.h"
#include "deck/widgets/FieldEdit.h"
#include "deck/widgets/PageEditor.h"
#include "deck/widgets/PageFilterModel.h"
#include "shell/CommandId.h"

#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <functional>

using namespace cardeon;
using test::DeckWindow;

namespace {

// Three pages of title, subtitle, 1st Language, 2nd Language and memo, which are fields 0 to 4.
// The quoted comma and the CRLF line ends are there on purpose: tests compare whole files with
// these bytes, so a writer that changes quoting or line ends fails.
const QByteArray Deck = "A,s,one,eins,m\r\nA,s,\"two, too\",zwei,m\r\nB,s,three,drei,m\r\n";

// A file that cannot be opened reads as empty, so a missing file fails a comparison with expected
// bytes instead of stopping the test.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the texts out of the document, so that a list taken before an edit still holds the old
// state when the document has changed.
QList<QStringList> textsOf(const deck::DeckDocument &document)
{
    QList<QStringList> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const deck::PageTexts texts = document.texts(page);
        pages.append(QStringList(texts.begin(), texts.end()));
    }
    return pages;
}

// The editor opened by its command on a deck file.
struct EditorWindow
{
    // The preview speaker is replaced by one that only records, so no voice is needed. It captures
    // this object's address, so an EditorWindow must not be copied or moved. The speaker is set
    // after start(), which creates the binding.
    explicit EditorWindow(const QByteArray &bytes = Deck, const QString &name = QStringLiteral("deck.csv"))
    {
        path = w.writeFile(name, bytes);
        w.start(path);
        w.binding->setPreviewSpeaker([this](int field, const QString &text) { spoken.append({ field, text }); });
    }
    deck::PageEditor &open()
    {
        // QVERIFY cannot be used here: on failure it returns without a value, and this function
        // has to return a reference. qFatal ends the run instead of handing out a null editor.
        if (!w.commands.send(shell::CommandId::EditPages) || !w.binding->pageEditor())
            qFatal("the page editor did not open");
        return *w.binding->pageEditor();
    }

    DeckWindow w;
    QString path;
    // Field index and text of each preview, in the order they were asked for.
    QList<std::pair<int, QString>> spoken;
};

using EditorAction = std::function<void(deck::PageEditor &)>;

} // namespace

// Lets QTest keep the functions in a data column. The macro must stand at global scope, so it
// comes after the unnamed namespace.
Q_DECLARE_METATYPE(EditorAction)

// The page editor on real widgets: editing in place, undo, filtering, saving into the file the
// window shows, and the questions it asks before it writes.
class TestPageEditor : public QObject
{
    Q_OBJECT
private slots:
    void savedEditsShowInTheWindowOnItsPage();
    void eachEditIsUndoneAndRedone_data();
    void eachEditIsUndoneAndRedone();
    void filterAndSortShowThePages();
    void typingStopsAtTheFieldLimit();
    void aNewDeckAsksForItsNameAndFormat();
    void aCharacterShiftJisCannotHoldIsRefused_data();
    void aCharacterShiftJisCannotHoldIsRefused();
    void aFileChangedMeanwhileIsNotOverwrittenUnasked_data();
    void aFileChangedMeanwhileIsNotOverwrittenUnasked();
    void closingWithUnsavedChangesAsks_data();
    void closingWithUnsavedChangesAsks();
    void thePreviewSpeaksTheSelectedPage();
    void anotherDeckDoesNotOpenWhileEditing();
};

void TestPageEditor::savedEditsShowInTheWindowOnItsPage()
{
    EditorWindow e;
    // Leaves the window on its second page, which the editor must open on and the window must
    // still show after the save.
    QCOMPARE(e.w.binding->nextPage(), 0);
    deck::PageEditor &editor = e.open();
    QCOMPARE(editor.currentPage(), 1);
    // Arguments are page, field and text, both counted from 0, so this turns "zwei" on the second
    // page into "zwo".
    editor.setField(1, 3, QStringLiteral("zwo"));
    QVERIFY(editor.modified());
    QVERIFY(editor.save());
    QVERIFY(!editor.modified());
    // Only the edited field may differ from the file as it was; the quotes and the CRLF ends stay.
    QCOMPARE(readBytes(e.path), QByteArray("A,s,one,eins,m\r\nA,s,\"two, too\",zwo,m\r\nB,s,three,drei,m\r\n"));
    QCOMPARE(e.w.fields(), QStringList({ "s", "two, too", "zwo", "m" }));
    QCOMPARE(e.w.counter(), QStringLiteral("2/3"));
    QVERIFY(e.w.messages.texts.isEmpty());
}

void TestPageEditor::eachEditIsUndoneAndRedone_data()
{
    QTest::addColumn<EditorAction>("edit");
    QTest::newRow("a field typed in its cell") << EditorAction([](deck::PageEditor &editor) {
        const QModelIndex cell = editor.filter().index(0, 2);
        editor.table()->setCurrentIndex(cell);
        editor.table()->edit(cell);
        // The cell's field exists only while the cell is being edited, so it can be found only
        // after edit().
        auto *field = editor.table()->findChild<deck::FieldEdit *>();
        QVERIFY(field);
        // The text holds a line break of its own, while the Return key below ends the editing and
        // stores the text.
        field->setPlainText(QStringLiteral("first\nline two"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::newRow("a page added after the current one") << EditorAction([](deck::PageEditor &editor) {
        editor.selectPage(0);
        editor.addPage();
        QCOMPARE(editor.pages().rowCount(), 4);
        // The new page goes in at index 1, right behind page 0, and becomes the current one.
        QCOMPARE(editor.currentPage(), 1);
    });
    QTest::newRow("two pages deleted") << EditorAction([](deck::PageEditor &editor) {
        editor.table()->selectRow(0);
        // Adds the third row to the selected first one. The two are not neighbours, so deleting
        // the first shifts the index of the second; only the middle page may be left.
        editor.table()->selectionModel()->select(
            editor.filter().index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        editor.deleteSelectedPages();
        QCOMPARE(editor.pages().rowCount(), 1);
    });
    QTest::newRow("a page moved down") << EditorAction([](deck::PageEditor &editor) {
        editor.selectPage(0);
        // The argument is the distance, here one place down. Page 0 changes places with page 1,
        // and the selection follows the moved page.
        editor.moveCurrentPage(1);
        QCOMPARE(editor.currentPage(), 1);
        QCOMPARE(editor.pages().document().text(0, 2), QStringLiteral("two, too"));
    });
}

void TestPageEditor::eachEditIsUndoneAndRedone()
{
    QFETCH(EditorAction, edit);
    EditorWindow e;
    deck::PageEditor &editor = e.open();
    const QList<QStringList> before = textsOf(editor.pages().document());
    // A check that fails inside the function leaves only that function, so the lines below still
    // run and report as well.
    edit(editor);
    const QList<QStringList> after = textsOf(editor.pages().document());
    QVERIFY(after != before);
    QVERIFY(editor.modified());

    // A single undo has to take back the whole edit, so each action must be one step on the stack,
    // the deletion of two pages included.
    editor.undoStack().undo();
    QCOMPARE(textsOf(editor.pages().document()), before);
    // Undoing back to the state of the file must also clear the modified mark, or closing would
    // ask about changes that no longer exist.
    QVERIFY(!editor.modified());
    // Equal texts are not enough: the document must also write the same bytes as the file it came
    // from.
    QCOMPARE(deck::DeckWriter::write(editor.pages().document()).bytes, Deck);
    editor.undoStack().redo();
    QCOMPARE(textsOf(editor.pages().document()), after);
    QVERIFY(editor.save());
    // The save has reloaded the window's deck: it counts as many pages as the editor, for example
    // four after the added page.
    QCOMPARE(e.w.binding->pageCount(), after.size());
}

void TestPageEditor::filterAndSortShowThePages()
{
    EditorWindow e;
    deck::PageEditor &editor = e.open();
    // Matches regardless of case and in any column: "ZWEI" finds "zwei" in the 2nd Language of the
    // second page.
    editor.setFilterText(QStringLiteral("ZWEI"));
    QCOMPARE(editor.filter().rowCount(), 1);
    QCOMPARE(editor.filter().index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("two, too"));
    editor.setFilterText(QString());
    QCOMPARE(editor.filter().rowCount(), 3);

    // Typed a letter at a time, and a page changed on the way that now holds the text.
    editor.setFilterText(QStringLiteral("z"));
    editor.setFilterText(QStringLiteral("zw"));
    QCOMPARE(editor.filter().rowCount(), 1);
    // The first page is hidden by "zw" at this moment and starts to match through its memo. If the
    // longer text "zwe" searched only the pages still shown, this page would be missed and the
    // count would be 1, not 2.
    editor.setField(0, 4, QStringLiteral("zweimal"));
    editor.setFilterText(QStringLiteral("zwe"));
    QCOMPARE(editor.filter().rowCount(), 2);
    editor.setFilterText(QString());

    // By the 2nd Language the deck's pages 0, 1, 2 show in the order 2, 0, 1.
    editor.table()->sortByColumn(3, Qt::AscendingOrder);
    QStringList sorted;
    for (int row = 0; row < 3; ++row)
        sorted.append(editor.filter().index(row, 3).data().toString());
    QCOMPARE(sorted, QStringList({ "drei", "eins", "zwei" }));
    // Moving follows the deck's order, which the sorted table does not show.
    const int steps = editor.undoStack().count();
    editor.selectPage(0);
    editor.moveCurrentPage(1);
    // A refused move must not leave an empty step on the undo stack.
    QCOMPARE(editor.undoStack().count(), steps);
}

void TestPageEditor::typingStopsAtTheFieldLimit()
{
    EditorWindow e;
    deck::PageEditor &editor = e.open();
    const QModelIndex cell = editor.filter().index(0, 4);
    editor.table()->setCurrentIndex(cell);
    editor.table()->edit(cell);
    auto *field = editor.table()->findChild<deck::FieldEdit *>();
    QVERIFY(field);
    // Selects the old memo "m", so that the next insertion replaces it and the field holds exactly
    // 999 characters.
    field->selectAll();
    field->insertPlainText(QString(999, QLatin1Char('m')));
    // An input method hands over a character of three bytes that does not fit; a letter does.
    field->insertPlainText(QStringLiteral("あ"));
    // The limit is 1000 bytes. 999 and the three of the character above would make 1002, so that
    // one is dropped whole; the one byte of this letter fills the field exactly.
    QTest::keyClick(field, 'x');
    QCOMPARE(field->toPlainText(), QString(999, QLatin1Char('m')) + QLatin1Char('x'));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(editor.save());
    QCOMPARE(e.w.binding->model().pages().field(0, 4).size(), 1000);
}

void TestPageEditor::aNewDeckAsksForItsNameAndFormat()
{
    DeckWindow w;
    // No data file: the editor opens on an empty deck, and its first save has to ask where to
    // write.
    w.start();
    QVERIFY(w.binding->dataFilePath().isEmpty());
    QVERIFY(w.commands.send(shell::CommandId::EditPages));
    deck::PageEditor &editor = *w.binding->pageEditor();
    QCOMPARE(editor.pages().rowCount(), 0);
    editor.addPage();
    editor.setField(0, 0, QStringLiteral("Greeting"));
    editor.setField(0, 2, QStringLiteral("Good morning"));
    editor.setField(0, 3, QStringLiteral("おはよう"));

    QVERIFY(!editor.save()); // no name chosen
    QVERIFY(editor.modified());
    const QString path = w.folder.filePath(QStringLiteral("new.txt"));
    // The second value false stands for the text format, so the new deck gets tabs, as the
    // delimiter check below shows.
    w.desktop->saveAnswer = deck::DataFileDesktop::OpenChoice { path, false };
    QVERIFY(editor.save());
    // A page is written with all five fields, so the empty subtitle and memo keep their tabs. A
    // new file gets line feeds and UTF-8 without a byte order mark.
    QCOMPARE(readBytes(path), QByteArray("Greeting\t\tGood morning\tおはよう\t\n"));
    QCOMPARE(w.binding->dataFilePath(), path);
    QCOMPARE(w.binding->delimiter(), '\t');
    QCOMPARE(w.fields(), QStringList({ "", "Good morning", "おはよう", "" }));
    // Later saves keep to the file's own form.
    editor.addPage();
    QVERIFY(editor.save());
    // The added page is empty and still takes a line of four tabs; without it the page would be
    // lost on the next opening.
    QCOMPARE(readBytes(path), QByteArray("Greeting\t\tGood morning\tおはよう\t\n\t\t\t\t\n"));
}

void TestPageEditor::aCharacterShiftJisCannotHoldIsRefused_data()
{
    QTest::addColumn<bool>("saveAsUtf8");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray shiftJis("\x82\xa8\x82\xcd\x82\xe6\x82\xa4,Good morning\r\nx,y\r\n");
    QTest::newRow("refused, the file stays") << false << shiftJis;
    // The file gains a byte order mark, by which it is known as UTF-8 later. Only the edited row
    // grows: field 3 needs an empty field 2 before it, so "x,y" becomes "x,y,,안녕", while the first
    // row keeps its two fields.
    QTest::newRow("saved as UTF-8") << true
                                    << QByteArray("\xEF\xBB\xBF"
                                                  "おはよう,Good morning\r\nx,y,,안녕\r\n");
}

void TestPageEditor::aCharacterShiftJisCannotHoldIsRefused()
{
    QFETCH(bool, saveAsUtf8);
    QFETCH(QByteArray, expected);
    EditorWindow e(QByteArray("\x82\xa8\x82\xcd\x82\xe6\x82\xa4,Good morning\r\nx,y\r\n"));
    deck::PageEditor &editor = e.open();
    // Hangul has no place in Shift_JIS, so this one field is enough to make the save ask.
    editor.setField(1, 3, QStringLiteral("안녕"));
    e.w.messages.confirmAnswer = saveAsUtf8;
    QCOMPARE(editor.save(), saveAsUtf8);
    QCOMPARE(e.w.messages.texts.size(), 1);
    // The message counts pages from 1 and names the field, so page index 1 and field 3 become the
    // second page's 2nd Language. It also quotes the first character that does not fit.
    QVERIFY2(
        e.w.messages.texts[0].contains(QStringLiteral("2ページ目の2nd Language")), qPrintable(e.w.messages.texts[0]));
    QVERIFY(e.w.messages.texts[0].contains(QStringLiteral("「안」")));
    QCOMPARE(readBytes(e.path), expected);
    // After a refusal the edit stays in the editor and still counts as unsaved.
    QCOMPARE(editor.modified(), !saveAsUtf8);
    if (saveAsUtf8) {
        // The window has opened the file again in its new encoding, so the next save no longer
        // asks.
        QCOMPARE(e.w.binding->model().decoder().encoding(), deck::TextDecoder::Encoding::Utf8);
        // Saved again unchanged, the UTF-8 file stays as it is.
        editor.setField(0, 4, QStringLiteral("メモ"));
        QVERIFY(editor.save());
        QCOMPARE(readBytes(e.path),
            QByteArray("\xEF\xBB\xBF"
                       "おはよう,Good morning,,,メモ\r\nx,y,,안녕\r\n"));
    }
}

void TestPageEditor::aFileChangedMeanwhileIsNotOverwrittenUnasked_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("kept") << false;
    QTest::newRow("overwritten when asked") << true;
}

void TestPageEditor::aFileChangedMeanwhileIsNotOverwrittenUnasked()
{
    QFETCH(bool, overwrite);
    EditorWindow e;
    deck::PageEditor &editor = e.open();
    const QByteArray theirs("C,s,from another program,x,m\r\n");
    // Written after the editor has read the deck, so the file on the disk is no longer the one the
    // edits are based on.
    e.w.writeFile(QStringLiteral("deck.csv"), theirs);
    editor.setField(0, 2, QStringLiteral("ONE"));
    e.w.messages.confirmAnswer = overwrite;
    QCOMPARE(editor.save(), overwrite);
    QCOMPARE(e.w.messages.texts.size(), 1);
    QVERIFY(e.w.messages.texts[0].contains(QStringLiteral("変更されています")));
    // Overwriting puts the editor's deck in place of the other program's text; refusing leaves
    // that text to the byte.
    QCOMPARE(readBytes(e.path).startsWith("A,s,ONE,"), overwrite);
    QCOMPARE(readBytes(e.path) == theirs, !overwrite);
}

void TestPageEditor::closingWithUnsavedChangesAsks_data()
{
    QTest::addColumn<bool>("drop");
    QTest::newRow("stays open") << false;
    QTest::newRow("closes, the file stays") << true;
}

void TestPageEditor::closingWithUnsavedChangesAsks()
{
    QFETCH(bool, drop);
    EditorWindow e;
    QPointer<deck::PageEditor> editor = &e.open();
    editor->setField(0, 0, QStringLiteral("changed"));
    // Answering yes means giving the changes up, not saving them.
    e.w.messages.confirmAnswer = drop;
    editor->reject();
    QCOMPARE(e.w.messages.texts.size(), 1);
    // The editor is asked after reject(), so closing must not delete it at once.
    QCOMPARE(editor->isVisible(), !drop);
    // The file and the window's page stay as they were with either answer, since closing never
    // saves.
    QCOMPARE(readBytes(e.path), Deck);
    QCOMPARE(e.w.binding->currentField(0), QStringLiteral("A"));
}

void TestPageEditor::thePreviewSpeaksTheSelectedPage()
{
    EditorWindow e;
    deck::PageEditor &editor = e.open();
    editor.selectPage(2);
    // The edit is not saved, so hearing "drei!" shows that the preview takes its text from the
    // editor and not from the file.
    editor.setField(2, 3, QStringLiteral("drei!"));
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("SpeakFirstPreview")), Qt::LeftButton);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("SpeakSecondPreview")), Qt::LeftButton);
    const QList<std::pair<int, QString>> expected { { 2, QStringLiteral("three") }, { 3, QStringLiteral("drei!") } };
    QCOMPARE(e.spoken, expected);
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("PreviewSecond"))->text(), QStringLiteral("drei!"));
}

void TestPageEditor::anotherDeckDoesNotOpenWhileEditing()
{
    EditorWindow e;
    e.open();
    const QString other = e.w.writeFile(QStringLiteral("other.csv"), "X\n");
    // An answer is ready in case the dialog does come up, so a command that got through would
    // really change the deck and fail the last check.
    e.w.desktop->openAnswer = deck::DataFileDesktop::OpenChoice { other, true };
    e.w.commands.send(shell::CommandId::OpenDataFile);
    // The binding itself refuses with -1 as well, so ways to open a deck that do not go through
    // the command are covered too.
    QCOMPARE(e.w.binding->openDeck(other, ','), -1);
    QCOMPARE(e.w.binding->dataFilePath(), e.path);
}

QTEST_MAIN(TestPageEditor)
#include "test_page_editor.moc"
