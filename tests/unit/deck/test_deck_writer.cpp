// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckDocument.h"
#include "deck/DeckReader.h"
#include "deck/DeckWriter.h"
#include "deck/PageTableModel.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <array>
#include <random>
#include <vector>

using namespace cardeon::deck;

namespace {

// One change to a deck: a field's new text, a new page, a page deleted, or two neighbours swapped.
struct Edit
{
    // Set reads page, field and text, while the other three kinds read page alone. Pages and
    // fields count from zero, and a page number means the page's place at the moment the edit is
    // applied, after the edits before it.
    enum Kind
    {
        Set,
        // The new page takes this number, so a number equal to the page count adds the page at the
        // end.
        Insert,
        Remove,
        // Needs a page after this one, since apply reads page + 1.
        SwapWithNext,
    };
    Kind kind = Set;
    int page = 0;
    int field = 0;
    QString text;
};

using Edits = QList<Edit>;

// The text is decoded as UTF-8 whatever the deck's own encoding, so a row can type Japanese into a
// Shift-JIS deck.
Edit set(int page, int field, const char *text) { return { Edit::Set, page, field, QString::fromUtf8(text) }; }
Edit insert(int page) { return { Edit::Insert, page, 0, {} }; }
Edit remove(int page) { return { Edit::Remove, page, 0, {} }; }
Edit swapWithNext(int page) { return { Edit::SwapWithNext, page, 0, {} }; }

// All four kinds come down to one call, replace(first page, how many pages to take out, the pages
// to put there).
void apply(DeckDocument &document, const Edit &edit)
{
    switch (edit.kind) {
    case Edit::Set:
        document.replace(edit.page, 1, { document.withText(edit.page, edit.field, edit.text) });
        break;
    // Taking out no pages makes this an insertion. Only the first field gets a text, which is why
    // the expected files show the page as "new" followed by four delimiters.
    case Edit::Insert: {
        PageTexts texts;
        texts[0] = QStringLiteral("new");
        document.replace(edit.page, 0, { DeckDocument::newPage(texts) });
        break;
    }
    case Edit::Remove:
        document.replace(edit.page, 1, {});
        break;
    // Both pages are fetched before replace runs, so neither is read from a document already half
    // changed.
    case Edit::SwapWithNext:
        document.replace(edit.page, 2, { document.page(edit.page + 1), document.page(edit.page) });
        break;
    }
}

// Options not named here keep the defaults DeckReader gives them.
DeckReader::Options options(char delimiter, bool headerRow = false)
{
    DeckReader::Options read;
    read.delimiter = delimiter;
    read.headerRow = headerRow;
    return read;
}

// For decks the test itself spells out, where a refusal means the test cannot go on. QVERIFY
// returns without a value, so it cannot be used in a function that returns a document; qFatal ends
// the whole run instead.
DeckDocument documentOf(const QByteArray &bytes, const DeckReader::Options &read)
{
    OpenedDeck opened = DeckDocument::open(bytes, read);
    if (!opened.document)
        qFatal("the deck was refused");
    return std::move(*opened.document);
}

// Gives FieldCount texts for a page however many fields its line had, so two decks can be compared
// by what they say, apart from quotes, line ends and encoding.
QList<QStringList> textsOf(const DeckDocument &document)
{
    QList<QStringList> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        QStringList fields;
        for (int field = 0; field < PageTable::FieldCount; ++field)
            fields.append(document.text(page, field));
        pages.append(fields);
    }
    return pages;
}

} // namespace

// QtTest carries column values in QVariant, and Qt can handle a QList once its element type is
// declared. The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

// Saving a deck the way it was read: unchanged pages keep their bytes, changed pages are written
// in the file's own form, and what is written reads back as the pages edited.
class TestDeckWriter : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs a slot ending in _data before the test of the same name, then runs that test
    // once for each row; the two names must keep matching.
    void everyFixtureSavedUnchangedIsTheSameFile_data();
    void everyFixtureSavedUnchangedIsTheSameFile();
    void pagesPastTheLimitStayInTheFile();
    void eachPageLiesWhereTheReaderFoundIt_data();
    void eachPageLiesWhereTheReaderFoundIt();
    void editsAreWrittenInTheFilesForm_data();
    void editsAreWrittenInTheFilesForm();
    void shiftJisRefusesWhatItCannotHold();
    void shiftJisTakesTheWaveDashAnInputMethodTypes();
    void fieldLimitCountsTheFilesBytes_data();
    void fieldLimitCountsTheFilesBytes();
    void aFieldTooLongIsRefused();
    void newFileIsUtf8WithCommas();
};

void TestDeckWriter::everyFixtureSavedUnchangedIsTheSameFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("headerRow");
    const QDir folder(QStringLiteral(CARDEON_TEST_DATA_DIR "/deck"));
    // Sorting by name keeps the rows in the same order on each run. A file dropped into the folder
    // is tested with no change here.
    for (const QString &file : folder.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(file)) << folder.filePath(file) << false;
        QTest::newRow(qPrintable(file + QStringLiteral(" with a header row"))) << folder.filePath(file) << true;
    }
}

void TestDeckWriter::everyFixtureSavedUnchangedIsTheSameFile()
{
    QFETCH(QString, file);
    QFETCH(bool, headerRow);
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // The file name's ending picks the delimiter: a fixture separated by tabs must end in .txt,
    // and other names are read with commas.
    const DeckReader::Options read = options(file.endsWith(QStringLiteral(".txt")) ? '\t' : ',', headerRow);
    OpenedDeck opened = DeckDocument::open(bytes, read);
    if (!opened.document)
        return; // a deck the reader refuses is never edited
    QVERIFY(opened.document->layout());
    const DeckWriter::Result written = DeckWriter::write(*opened.document);
    QCOMPARE(written.status, DeckWriter::Status::Written);
    QCOMPARE(written.bytes, bytes);
}

// 60000 lines are read and 51200 become pages, so the lines t51200 to t59999 are in no page and
// can reach the written file only from the bytes that were read.
void TestDeckWriter::pagesPastTheLimitStayInTheFile()
{
    QByteArray bytes;
    for (int line = 0; line < 60000; ++line)
        bytes += "t" + QByteArray::number(line) + ",\"s\",x\r\n";
    DeckDocument document = documentOf(bytes, options(','));
    QVERIFY(document.pagesLeftOut());
    QCOMPARE(document.pageCount(), 51200);
    QCOMPARE(DeckWriter::write(document).bytes, bytes);
    // An edit must not cost the lines past the limit either, so the file is written again after
    // one page has changed.
    apply(document, set(0, 1, "changed"));
    const QByteArray written = DeckWriter::write(document).bytes;
    // The second field keeps the quotes it was read with, though "changed" does not need them.
    QVERIFY(written.startsWith("t0,\"changed\",x\r\nt1,"));
    QVERIFY(written.endsWith("t59999,\"s\",x\r\n"));
}

void TestDeckWriter::eachPageLiesWhereTheReaderFoundIt_data()
{
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<bool>("headerRow");
    QTest::newRow("commas") << ',' << false;
    QTest::newRow("tabs") << '\t' << false;
    QTest::newRow("commas with a header row") << ',' << true;
}

// Small decks of the bytes the grammar looks at, drawn at random: every page's bytes alone read
// as the page the whole file gave, and the file saved unchanged is the same file.
void TestDeckWriter::eachPageLiesWhereTheReaderFoundIt()
{
    QFETCH(char, delimiter);
    QFETCH(bool, headerRow);
    // CR and LF appear alone and as a pair, so a deck can mix all three line ends, and the
    // multi-byte pieces go in whole.
    const std::array<QByteArray, 10> pieces { QByteArray("a"), QByteArray(","), QByteArray("\t"), QByteArray("\""),
        QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n"), QByteArray("\x1A"), QByteArray("\xE3\x81\x82"),
        QByteArray("\xEF\xBB\xBF") };
    // The fixed seed gives the same decks on each run with the same standard library, so a failure
    // can be repeated. Changing the pieces or the order of the draws changes the decks.
    std::mt19937 random(20261231);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    // Zero is in the range, so an empty file is drawn too.
    std::uniform_int_distribution<int> length(0, 24);
    int laidOut = 0;
    for (int deck = 0; deck < 3000; ++deck) {
        QByteArray bytes;
        // The length is drawn once, when the loop starts, and then counted down.
        for (int count = length(random); count > 0; --count)
            bytes += pieces[piece(random)];
        OpenedDeck opened = DeckDocument::open(bytes, options(delimiter, headerRow));
        if (!opened.document)
            continue;
        const DeckDocument &document = *opened.document;
        // The bytes are percent-encoded in the failure message because control characters and
        // broken lines would be unreadable there.
        QVERIFY2(document.layout(), bytes.toPercentEncoding().constData());
        QCOMPARE(DeckWriter::write(document).bytes, bytes);
        for (int page = 0; page < document.pageCount(); ++page) {
            // The span runs from start to end with the line end included; contentEnd equals end
            // when the line has none.
            const DeckFileLayout::Span &span = document.layout()->span(page);
            const QByteArray line
                = bytes.mid(static_cast<qsizetype>(span.start), static_cast<qsizetype>(span.end - span.start));
            // Read alone, a page needs no CR line ends of the file's to read them so, and a
            // byte-order mark at its start would be taken for the file's; the last line may end
            // inside quotes, which no line end closes.
            if (line.contains('\r') || line.startsWith("\xEF\xBB\xBF") || span.end == span.contentEnd)
                continue;
            // Read without a header row even when the deck has one, because this single line is
            // already a page and would otherwise be taken for the header.
            DeckReader::Result alone = DeckReader::readBytes(line, options(delimiter));
            // The status is part of the loop's condition, so fields are compared only if the line
            // loads by itself. The comparison is of raw bytes, before any decoding.
            for (int field = 0; field < PageTable::FieldCount && alone.status == DeckReader::Status::Loaded; ++field)
                QCOMPARE(alone.pages.field(0, field).toByteArray(), document.originalField(page, field).toByteArray());
        }
        ++laidOut;
    }
    // Refused decks are skipped above, so without this count a reader that refused nearly
    // everything would pass.
    QVERIFY(laidOut > 1000);
}

void TestDeckWriter::editsAreWrittenInTheFilesForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("a delimiter in a new text is quoted")
        << QByteArray("a,b\nc,d\n") << ',' << false << Edits { set(0, 1, "x,y") } << QByteArray("a,\"x,y\"\nc,d\n");
    QTest::newRow("with tabs a comma needs no quotes")
        << QByteArray("a\tb\n") << '\t' << false << Edits { set(0, 1, "x,y") } << QByteArray("a\tx,y\n");
    QTest::newRow("a tab in a tab file is quoted")
        << QByteArray("a\tb\n") << '\t' << false << Edits { set(0, 0, "x\ty") } << QByteArray("\"x\ty\"\tb\n");
    // The three quotes at the end are the doubled quote after hi and then the one that closes the
    // field.
    QTest::newRow("quotes in a text are doubled")
        << QByteArray("a,b\n") << ',' << false << Edits { set(0, 0, "say \"hi\"") }
        << QByteArray("\"say \"\"hi\"\"\",b\n");
    QTest::newRow("a field that was quoted stays quoted")
        << QByteArray("\"a\",\"b\",c\n") << ',' << false << Edits { set(0, 1, "B") } << QByteArray("\"a\",\"B\",c\n");
    QTest::newRow("a quoted field with a comma keeps its text")
        << QByteArray("\"a,b\",c\nd,e\n") << ',' << false << Edits { set(0, 1, "C") } << QByteArray("\"a,b\",C\nd,e\n");
    // The exception to a quoted field staying quoted: with no text left, nothing is written
    // between the delimiter and the line end.
    QTest::newRow("an emptied quoted field is written empty, not as a quote")
        << QByteArray("\"a\",\"b\"\n") << ',' << false << Edits { set(0, 1, "") } << QByteArray("\"a\",\n");
    QTest::newRow("a line break in a field of a line feed file")
        << QByteArray("a,b\n") << ',' << false << Edits { set(0, 1, "x\ny") } << QByteArray("a,\"x\ny\"\n");
    // The typed line feed becomes the file's own CR LF inside the quotes, and reading the file
    // back must still give the text the document holds.
    QTest::newRow("a line break in a field of a CR LF file")
        << QByteArray("a,b\r\nc,d\r\n") << ',' << false << Edits { set(0, 1, "x\ny") }
        << QByteArray("a,\"x\r\ny\"\r\nc,d\r\n");
    QTest::newRow("a field's line break as read stays when another field changes") << QByteArray(
        "\"one\r\ntwo\",b\r\n") << ',' << false << Edits { set(0, 1, "B") } << QByteArray("\"one\r\ntwo\",B\r\n");
    QTest::newRow("lines ending with a CR alone")
        << QByteArray("a,b\rc,d\r") << ',' << false << Edits { set(1, 0, "e"), insert(2) }
        << QByteArray("a,b\re,d\rnew,,,,\r");
    QTest::newRow("a line break in a field of a file of CR line ends")
        << QByteArray("a,b\rc,d\r") << ',' << false << Edits { set(1, 1, "x\ny") } << QByteArray("a,b\rc,\"x\ry\"\r");
    QTest::newRow("a new page in a CR LF file ends with CR LF")
        << QByteArray("a,b\r\n") << ',' << false << Edits { insert(1) } << QByteArray("a,b\r\nnew,,,,\r\n");
    QTest::newRow("the missing last line feed stays missing")
        << QByteArray("a,b\nc,d") << ',' << false << Edits { set(1, 0, "e") } << QByteArray("a,b\ne,d");
    // The old last line gains a line feed to part it from the new page, and the new last line goes
    // without one, as the file did before.
    QTest::newRow("a page added after a last line without line feed")
        << QByteArray("a,b\nc,d") << ',' << false << Edits { insert(2) } << QByteArray("a,b\nc,d\nnew,,,,");
    // The line feed after "a,b" goes too, so the file still ends without one.
    QTest::newRow("the last page deleted before a line without line feed")
        << QByteArray("a,b\nc,d") << ',' << false << Edits { remove(1) } << QByteArray("a,b");
    // With nothing after the last line feed there would be no second line to read, so the empty
    // page is written as its four delimiters.
    QTest::newRow("an emptied last page without line feed is still a page")
        << QByteArray("a\nb") << ',' << false << Edits { set(1, 0, "") } << QByteArray("a\n,,,,");
    // The space after the closing quote and the one before "e" show that the bytes are copied, not
    // written anew from the texts.
    QTest::newRow("a deleted page leaves the others as they were")
        << QByteArray("\"a\" ,b\nc,d\n e,f\n") << ',' << false << Edits { remove(1) } << QByteArray("\"a\" ,b\n e,f\n");
    QTest::newRow("moved pages keep their bytes") << QByteArray("\"a\",b\r\nc,\"d\"\r\n") << ',' << false
                                                  << Edits { swapWithNext(0) } << QByteArray("c,\"d\"\r\n\"a\",b\r\n");
    // What counts is whether the page's texts differ from those read, not whether it was edited: b
    // becomes z and then b again, and the space after the quote survives.
    QTest::newRow("a page changed and changed back keeps its bytes")
        << QByteArray("\"a\" ,b\n") << ',' << false << Edits { set(0, 1, "z"), set(0, 1, "b") }
        << QByteArray("\"a\" ,b\n");
    // The line is not filled up to five fields, and the blank line after it stays.
    QTest::newRow("a line of fewer fields keeps its shape")
        << QByteArray("word\n\n") << ',' << false << Edits { set(0, 0, "other") } << QByteArray("other\n\n");
    // Fields 1 and 2 are written empty so that x lands in field 3, and nothing is added after it.
    QTest::newRow("a field of a short line fills the fields before it")
        << QByteArray("word\n") << ',' << false << Edits { set(0, 3, "x") } << QByteArray("word,,,x\n");
    // The literal is split because a hex escape takes in all the hex digits that follow: an "a"
    // right after \xBF would become part of the escape.
    QTest::newRow("the byte-order mark stays") << QByteArray("\xEF\xBB\xBF"
                                                             "a,b\n")
                                               << ',' << false << Edits { set(0, 0, "c") }
                                               << QByteArray("\xEF\xBB\xBF"
                                                             "c,b\n");
    QTest::newRow("the header line stays")
        << QByteArray("Title,Sub\na,b\n") << ',' << true << Edits { set(0, 0, "c") } << QByteArray("Title,Sub\nc,b\n");
    // The pages end at the Ctrl+Z, so a page added at the end goes before it, and the "c" after it
    // is not a page.
    QTest::newRow("a Ctrl+Z and what follows it stay") << QByteArray("a\nb\n\x1A"
                                                                     "c\n")
                                                       << ',' << false << Edits { insert(2) }
                                                       << QByteArray("a\nb\nnew,,,,\n\x1A"
                                                                     "c\n");
    QTest::newRow("a Shift-JIS page is written in Shift-JIS")
        << QByteArray("\x82\xa0,b\n") << ',' << false << Edits { set(0, 1, "い") } << QByteArray("\x82\xa0,\x82\xa2\n");
    QTest::newRow("a UTF-8 page is written in UTF-8")
        << QByteArray("あ,b\n") << ',' << false << Edits { set(0, 1, "い") } << QByteArray("あ,い\n");
    // Unlike a line feed, a lone CR is not turned into the file's line end; it is kept as typed,
    // within quotes.
    QTest::newRow("a lone CR in a text is quoted")
        << QByteArray("a\n") << ',' << false << Edits { set(0, 0, "x\ry") } << QByteArray("\"x\ry\"\n");
}

void TestDeckWriter::editsAreWrittenInTheFilesForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(char, delimiter);
    QFETCH(bool, headerRow);
    QFETCH(Edits, edits);
    QFETCH(QByteArray, expected);

    DeckDocument document = documentOf(bytes, options(delimiter, headerRow));
    for (const Edit &edit : edits)
        apply(document, edit);
    const DeckWriter::Result written = DeckWriter::write(document);
    QCOMPARE(written.status, DeckWriter::Status::Written);
    QCOMPARE(written.bytes, expected);
    // Reading the written bytes back checks the expected bytes as well: a row whose expected file
    // does not hold the edited texts fails here.
    QCOMPARE(textsOf(documentOf(written.bytes, options(delimiter, headerRow))), textsOf(document));
}

void TestDeckWriter::shiftJisRefusesWhatItCannotHold()
{
    // おはよう, Good morning, in Shift-JIS, then a page whose second field gets a Korean letter.
    const QByteArray bytes("\x82\xa8\x82\xcd\x82\xe6\x82\xa4,Good morning\r\nx,y\r\n");
    DeckDocument document = documentOf(bytes, options(','));
    // No encoding was asked for; it is found from the bytes.
    QCOMPARE(document.format().encoding, TextDecoder::Encoding::ShiftJis);
    apply(document, set(1, 3, "안녕"));
    DeckWriter::Result refused = DeckWriter::write(document);
    QCOMPARE(refused.status, DeckWriter::Status::Unwritable);
    QCOMPARE(refused.page, 1);
    QCOMPARE(refused.field, 3);
    // The first character that cannot be written is reported, not the whole text.
    QCOMPARE(refused.character, QStringLiteral("안"));
    QVERIFY(refused.bytes.isEmpty());

    // Starts from the deck's own format, so the commas and CR LF carry over and only the encoding
    // and the mark change.
    DeckFormat utf8 = document.format();
    utf8.encoding = TextDecoder::Encoding::Utf8;
    utf8.byteOrderMark = true;
    // In another encoding the kept bytes of an unchanged page no longer serve, so the first page
    // is converted too.
    const DeckWriter::Result written = DeckWriter::write(document, utf8);
    QCOMPARE(written.status, DeckWriter::Status::Written);
    QCOMPARE(written.bytes,
        QByteArray("\xEF\xBB\xBF"
                   "おはよう,Good morning\r\nx,y,,안녕\r\n"));
}

// The common Windows table pairs the bytes 81 60 with U+FF5E, so U+301C, which looks much the
// same, has to be accepted as well.
void TestDeckWriter::shiftJisTakesTheWaveDashAnInputMethodTypes()
{
    DeckDocument document = documentOf(QByteArray("\x82\xa0\n"), options(','));
    apply(document, set(0, 1, "1\u301C2"));
    const DeckWriter::Result written = DeckWriter::write(document);
    QCOMPARE(written.status, DeckWriter::Status::Written);
    QCOMPARE(written.bytes,
        QByteArray("\x82\xa0,1\x81\x60"
                   "2\n"));
}

void TestDeckWriter::fieldLimitCountsTheFilesBytes_data()
{
    // These bytes are there to settle the deck's encoding, which decides how many bytes a typed
    // character costs.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("keptCharacters");

    const QByteArray utf8("a\n");
    const QByteArray shiftJis("\x82\xa0\n");
    // The limit is 1000 bytes: 333 kana take 999, and one more would make 1002.
    QTest::newRow("UTF-8 kana take three bytes") << utf8 << QString(400, QChar(u'あ')) << 333;
    QTest::newRow("Shift-JIS kana take two bytes") << shiftJis << QString(600, QChar(u'あ')) << 500;
    QTest::newRow("Latin letters take one") << utf8 << QString(1200, QLatin1Char('x')) << 1000;
    // 998 letters and the four bytes of the last character make 1002, so that character is dropped
    // whole although two bytes are still free.
    QTest::newRow("a character of four bytes is never cut in half")
        << utf8 << QString(QLatin1Char('x')).repeated(998) + QStringLiteral("😀") << 998;
    QTest::newRow("a text within the limit stays") << utf8 << QStringLiteral("short") << 5;
}

void TestDeckWriter::fieldLimitCountsTheFilesBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(int, keptCharacters);
    const PageTableModel model(documentOf(bytes, options(',')));
    // left counts UTF-16 units, and so does keptCharacters.
    QCOMPARE(model.fieldText(typed), typed.left(keptCharacters));
}

void TestDeckWriter::aFieldTooLongIsRefused()
{
    DeckDocument document = documentOf(QByteArray("a\nb\n"), options(','));
    // One byte over the limit. Here the text goes straight into the document, past the model's
    // fieldText, which would have shortened it; the writer refuses it and names the page and
    // field.
    apply(document, set(1, 4, QByteArray(1001, 'm').constData()));
    const DeckWriter::Result refused = DeckWriter::write(document);
    QCOMPARE(refused.status, DeckWriter::Status::FieldTooLong);
    QCOMPARE(refused.page, 1);
    QCOMPARE(refused.field, 4);
}

// No file was read here, so there is no form to keep: the result has no byte-order mark, ends its
// lines with a line feed and puts quotes only around the text with a comma. The second page gives
// one text and still gets all its delimiters.
void TestDeckWriter::newFileIsUtf8WithCommas()
{
    const std::vector<PageTexts> pages {
        { QStringLiteral("Travel"), QStringLiteral("Airport"), QStringLiteral("Where, please?"), QStringLiteral("どこ"),
            QString() },
        { QStringLiteral("Travel") },
    };
    const DeckWriter::Result written = DeckWriter::writeNew(pages);
    QCOMPARE(written.status, DeckWriter::Status::Written);
    QCOMPARE(written.bytes, QByteArray("Travel,Airport,\"Where, please?\",どこ,\nTravel,,,,\n"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// the meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestDeckWriter)
#include "test_deck_writer.moc"
