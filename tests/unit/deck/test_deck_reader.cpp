// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckReader.h"
#include "deck/TextDecoder.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <QTest>
#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <vector>

using namespace cardeon::deck;

using Pages = QList<QByteArrayList>;
using Status = DeckReader::Status;

namespace {

// Reads a whole file from the test data's deck folder. A file that does not open ends the whole
// run through qFatal, because an empty array returned in its place would look just like the
// fixture for an empty deck.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(CARDEON_TEST_DATA_DIR "/deck/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Copies a table into plain lists that QCOMPARE can hold against the expected rows. Each page
// gives FieldCount entries, so fields a line left out appear as empty byte arrays and must be in
// the expected page too; page() pads for that.
Pages pagesOf(const PageTable &table)
{
    Pages pages;
    for (int page = 0; page < table.pageCount(); ++page) {
        QByteArrayList fields;
        for (int field = 0; field < PageTable::FieldCount; ++field)
            fields.append(table.field(page, field).toByteArray());
        pages.append(fields);
    }
    return pages;
}

// The first page where two tables differ, or -1; cheaper than comparing page lists of a large deck.
int firstDifference(const PageTable &a, const PageTable &b)
{
    // Runs to the larger of the two counts, so a table that is the beginning of the other differs
    // at its first missing page: 3 and 5 pages with equal text give 3.
    for (int page = 0; page < std::max(a.pageCount(), b.pageCount()); ++page) {
        for (int field = 0; field < PageTable::FieldCount; ++field) {
            // The counts are tested before the fields. A field past the end of a table reads as
            // empty, so without these tests an extra blank page would compare equal to no page.
            if (page >= a.pageCount() || page >= b.pageCount() || a.field(page, field) != b.field(page, field))
                return page;
        }
    }
    return -1;
}

// Builds an expected page from the fields that matter and pads it with empty ones to FieldCount,
// the shape pagesOf gives. The fields are C strings and end at their first NUL, so a page with NUL
// bytes has to be written as a QByteArrayList.
QByteArrayList page(std::initializer_list<const char *> fields)
{
    QByteArrayList row;
    for (const char *field : fields)
        row.append(QByteArray(field));
    while (row.size() < PageTable::FieldCount)
        row.append(QByteArray());
    return row;
}

// Sets only what the tests vary most; everything else keeps the reader's defaults. Tests that need
// a certain page room set pageCapacity on the returned value.
DeckReader::Options options(char delimiter, bool headerRow = false)
{
    DeckReader::Options result;
    result.delimiter = delimiter;
    result.headerRow = headerRow;
    return result;
}

// Makes a deck whose first field tells the line's number: lines(2) is "p0,x\np1,x\n". A test can
// so check which lines were kept, not just how many.
QByteArray lines(int count)
{
    QByteArray bytes;
    for (int line = 0; line < count; ++line)
        bytes += "p" + QByteArray::number(line) + ",x\n";
    return bytes;
}

} // namespace

// The line grammar and the limits, one fixture file a row.
class TestDeckReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests and takes the slot of the same name with _data as
    // the table, calling the test once for each row. The two names must stay paired, or the test
    // finds no columns to fetch.
    void grammar_data();
    void grammar();
    void piecesReadLikeTheWhole_data();
    void piecesReadLikeTheWhole();
    void longInputReadsLikeByteByByte_data();
    void longInputReadsLikeByteByByte();
    void headerRow_data();
    void headerRow();
    void pageLimit_data();
    void pageLimit();
    void unreadableFile_data();
    void unreadableFile();
    void refusalSaysWhere_data();
    void refusalSaysWhere();
    void utf8Validity_data();
    void utf8Validity();
    void encoding_data();
    void encoding();
    void encodingOfALongFileFedInBlocks_data();
    void encodingOfALongFileFedInBlocks();
    void twoPiecesReadLikeOne_data();
    void twoPiecesReadLikeOne();
    void largeFileReadsLikeItsBytes();
    void rowsBeyondTheTableAreEmpty();
    void swapExchangesTheLanguagesOfEveryPage();
    void everyFieldOfManyPages_data();
    void everyFieldOfManyPages();
    void sampleDeckLoads();
    void lineEnds_data();
    void lineEnds();
    void bytesThatAreNoTextAreRefused_data();
    void bytesThatAreNoTextAreRefused();
    void fileChangedWhileReadIsReadAgain_data();
    void fileChangedWhileReadIsReadAgain();
    void unopenedFileSaysWhy_data();
    void unopenedFileSaysWhy();
};

// Each row names a fixture, the delimiter to read it with, and what must come out. Rows that
// expect a refusal expect no pages at all.
void TestDeckReader::grammar_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<int>("status");
    QTest::addColumn<Pages>("pages");

    // The longest field that still loads. The fixture with 1001 bytes, one more, is refused.
    const QByteArray longField(1000, 'a');
    QTest::newRow("empty file") << "empty.csv" << ',' << int(Status::Loaded) << Pages {};
    QTest::newRow("five fields") << "five-fields.csv" << ',' << int(Status::Loaded)
                                 << Pages { page({ "Travel", "Airport", "Where is the gate?", "ゲートはどこですか。",
                                        "gēto" }) };
    QTest::newRow("sixth field, even empty") << "sixth-field.csv" << ',' << int(Status::TooManyFields) << Pages {};
    // The line before the bad one is well formed, yet the expected pages are empty: a refusal
    // drops the pages already read and does not return a part of the deck.
    QTest::newRow("sixth field on a later line")
        << "sixth-field-second-line.csv" << ',' << int(Status::TooManyFields) << Pages {};
    // An empty line is not skipped. It becomes a page of five empty fields, so page numbers keep
    // step with the lines.
    QTest::newRow("one word and an empty line")
        << "one-word.csv" << ',' << int(Status::Loaded) << Pages { page({ "word" }), page({}) };
    QTest::newRow("last line without line feed")
        << "no-final-line-feed.csv" << ',' << int(Status::Loaded) << Pages { page({ "a", "b" }), page({ "c", "d" }) };
    QTest::newRow("delimiter inside quotes")
        << "quoted-comma.csv" << ',' << int(Status::Loaded) << Pages { page({ "a,b", "c" }) };
    QTest::newRow("line feed inside quotes")
        << "quoted-line-feed.csv" << ',' << int(Status::Loaded) << Pages { page({ "first line\nsecond line", "x" }) };
    QTest::newRow("doubled quotes are one quote")
        << "doubled-quotes.csv" << ',' << int(Status::Loaded) << Pages { page({ "say \"hi\"", "\"" }) };
    QTest::newRow("CR LF folds, lone CR stays")
        << "crlf.csv" << ',' << int(Status::Loaded) << Pages { page({ "a", "b" }), page({ "c\rd", "e" }) };
    // This row and the next read one file with two delimiters. Only the chosen one splits, and the
    // other stays text: "a,b" and "c" with tabs, "a" and "b\tc" with commas.
    QTest::newRow("tab file read with tabs")
        << "tab.txt" << '\t' << int(Status::Loaded) << Pages { page({ "a,b", "c" }) };
    QTest::newRow("tab file read with commas")
        << "tab.txt" << ',' << int(Status::Loaded) << Pages { page({ "a", "b\tc" }) };
    QTest::newRow("Ctrl+Z ends the file")
        << "ctrl-z.csv" << ',' << int(Status::Loaded) << Pages { page({ "a" }), page({ "b" }) };
    // The mark's three bytes must be gone from the first field, or its text would differ from
    // "Title" by bytes that no one sees on screen.
    QTest::newRow("byte-order mark is not text")
        << "utf8-bom.csv" << ',' << int(Status::Loaded) << Pages { page({ "Title", "x" }) };
    QTest::newRow("field of 1000 bytes") << "field-1000.csv" << ',' << int(Status::Loaded)
                                         << Pages { page({ longField.constData(), "b" }) };
    QTest::newRow("field of 1001 bytes") << "field-1001.csv" << ',' << int(Status::FieldTooLong) << Pages {};
    // Written without page(), whose C strings would cut "a\0b" down to "a". The length 3 is given
    // for the same reason.
    QTest::newRow("NUL bytes are text") << "nul-bytes.bin" << ',' << int(Status::Loaded)
                                        << Pages { QByteArrayList { QByteArray("a\0b", 3), "c", {}, {}, {} } };
    // After the open quote neither the comma nor the line feeds end anything, so one field holds
    // the rest of the file, its last line feed included. The file's end closes the page without an
    // error.
    QTest::newRow("unbalanced quote runs to the end")
        << "unbalanced-quote.csv" << ',' << int(Status::Loaded) << Pages { page({ "abc,def\nghi\n" }) };
    QTest::newRow("quote just before the end")
        << "quote-at-end.csv" << ',' << int(Status::Loaded) << Pages { page({ "x", "tail" }) };
}

void TestDeckReader::grammar()
{
    QFETCH(QString, file);
    QFETCH(char, delimiter);
    QFETCH(int, status);
    QFETCH(Pages, pages);

    const DeckReader::Result result = DeckReader::readBytes(fixture(file), options(delimiter));
    QCOMPARE(int(result.status), status);
    QCOMPARE(pagesOf(result.pages), pages);
    // The mark for left-out pages belongs to the page limit alone, so it must stay unset here for
    // loaded and refused decks alike.
    QVERIFY(!result.pagesLeftOut);
}

// Files arrive in blocks: a quote, a CR or the byte-order mark cut by a block edge must read the
// same as in one piece.
void TestDeckReader::piecesReadLikeTheWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("piece");
    // Mixes files that load with one that is refused, as the place where a refusal comes must not
    // depend on the pieces either. Eight files and four sizes make 32 rows.
    for (const char *file : { "crlf.csv", "doubled-quotes.csv", "quoted-line-feed.csv", "utf8-bom.csv", "ctrl-z.csv",
             "quote-at-end.csv", "field-1001.csv", "five-fields.csv" }) {
        // Pieces of one byte part every pair of bytes, such as CR from LF or the two quotes of a
        // doubled one. The longer sizes part some pairs and keep others together, so both paths
        // meet in one input.
        for (int piece : { 1, 2, 3, 7 })
            QTest::newRow(qPrintable(QStringLiteral("%1 in pieces of %2").arg(QLatin1String(file)).arg(piece)))
                << QString::fromLatin1(file) << piece;
    }
}

void TestDeckReader::piecesReadLikeTheWhole()
{
    QFETCH(QString, file);
    QFETCH(int, piece);
    const QByteArray bytes = fixture(file);
    const DeckReader::Result whole = DeckReader::readBytes(bytes, options(','));

    DeckReader reader(options(','));
    // The last piece is cut to what is left: 10 bytes in pieces of 7 are fed as 7 and 3. When feed
    // returns false the reader wants no more bytes, and finish is still called for the result.
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const qsizetype length = std::min<qsizetype>(piece, bytes.size() - at);
        if (!reader.feed(bytes.constData() + at, static_cast<std::size_t>(length)))
            break;
    }
    const DeckReader::Result pieces = reader.finish();
    QCOMPARE(int(pieces.status), int(whole.status));
    QCOMPARE(pagesOf(pieces.pages), pagesOf(whole.pages));
    // Compared apart from the pages, since a mark split over several pieces could be dropped from
    // the text and still not be reported.
    QCOMPARE(pieces.byteOrderMark, whole.byteOrderMark);
}

// Inputs long enough for the reader's many-bytes-a-step scan, against the same bytes fed one at a
// time, which the scan never sees, and read from a file; every way the scan can stop is in the
// table.
void TestDeckReader::longInputReadsLikeByteByByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    // One line of five fields with 70, 200, 1, 0 and 6 bytes, 282 bytes with its delimiters and
    // line feed. It puts long runs, a short field, an empty one and two three-byte characters
    // around whatever the other rows test.
    const QByteArray plain
        = QByteArray(70, 'a') + ',' + QByteArray(200, 'b') + ",c,," + QByteArray("\xE5\xA0\xB4\xE9\x9D\xA2") + '\n';
    QTest::newRow("plain lines") << plain.repeated(20) << int(Status::Loaded);
    QByteArray fieldCounts;
    // Field lengths grow as 7 * field + 3, that is 3, 10, 17, 24 and 31 bytes, each in its own
    // letter. The five lines take 4, 15, 33, 58 and 90 bytes, so delimiters and line ends fall at
    // changing distances.
    for (int fields = 1; fields <= 5; ++fields) {
        for (int field = 0; field < fields; ++field)
            fieldCounts += QByteArray(7 * field + 3, char('k' + field)) + (field + 1 < fields ? "," : "");
        fieldCounts += '\n';
    }
    QTest::newRow("lines of one to five fields") << fieldCounts.repeated(4) << int(Status::Loaded);
    QTest::newRow("field of 1,000 bytes across steps")
        << plain + "x," + QByteArray(1000, 'f') + ",y\n" + plain << int(Status::Loaded);
    QTest::newRow("field of 1,001 bytes across steps")
        << plain + "x," + QByteArray(1001, 'f') + ",y\n" + plain << int(Status::FieldTooLong);
    // The line feed is left out on purpose: the five fields of plain follow on the same line and
    // would make six. The expected status shows that the length is found first, before the sixth
    // field is reached.
    QTest::newRow("field of 1,001 bytes ending at a delimiter")
        << plain + QByteArray(1001, 'f') + ',' + plain << int(Status::FieldTooLong);
    QTest::newRow("sixth field after long fields")
        << plain + QByteArray(100, 's') + ",1,2,3,4,5\n" + plain << int(Status::TooManyFields);
    // The second plain comes after a Ctrl+Z and must not become a page, though a scan of many
    // bytes a step may already have it in hand. The quoted text holds a comma and a line feed that
    // end nothing.
    QTest::newRow("quote, CR LF and Ctrl+Z after a long run")
        << plain + "q,\"quoted, with\nline feed\"\r\n" + plain + "z\x1A" + plain << int(Status::Loaded);
    QTest::newRow("lone CR and doubled quote inside a long line")
        << plain + QByteArray(90, 'r') + "\rx\"\"y\n" + plain << int(Status::Loaded);
    QTest::newRow("quoted runs ending at a delimiter, a line feed, text, a quote and a CR")
        << plain + "\"a,b\",\"c\nd\"\n\"e\"f,g\"h\"\"i\",\"\",\"j\"\r\n" + plain + "k\"l\rm\"n\n" + plain
        << int(Status::Loaded);
    // Quotes do not count towards the limit, but the text on both sides does: 2 bytes before the
    // quote and 999 inside make 1001. The next row has 1 and 999, exactly 1000, and loads.
    QTest::newRow("quoted run taking a field past 1,000 bytes")
        << plain + "x,yy\"" + QByteArray(999, 'q') + "\",z\n" + plain << int(Status::FieldTooLong);
    QTest::newRow("quoted run taking a field to 1,000 bytes")
        << plain + "x,y\"" + QByteArray(999, 'q') + "\",z\n" + plain << int(Status::Loaded);
    // The open quote takes the 17 bytes of its own line and the 282 of plain, 299 in all. That
    // stays under the field limit, so the deck loads with the rest of the file in one field.
    QTest::newRow("quote left open after a long run")
        << plain + "x,\"open, to the end\n" + plain << int(Status::Loaded);
    // The 450 pages pass 100, 200 and 400, so the page room has to double several times with no
    // text between the line feeds. The test compares the room reached as well as the pages.
    QTest::newRow("empty lines past the first page room") << QByteArray(450, '\n') << int(Status::Loaded);
    // Each line is one byte longer than the line before it: 5, 6, 7 bytes and so on. The CR LF
    // pairs therefore drift against the scan's steps and also fall with the CR in one step and the
    // LF in the next.
    QByteArray crlfAtEveryOffset;
    for (int length = 1; length <= 140; ++length)
        crlfAtEveryOffset += QByteArray(length, 'w') + ",v\r\n";
    QTest::newRow("CR LF at every offset of a step") << crlfAtEveryOffset << int(Status::Loaded);
    QTest::newRow("CR LF lines with quoted fields")
        << (plain + "x,y,\"quoted, last\"\r\n\"first\",x\r\n").repeated(8) << int(Status::Loaded);
    // The CR of a CR LF belongs to the line's end and must not be counted as byte 1001 of the
    // field. With one more byte of text, in the next row, the field is refused.
    QTest::newRow("field of 1,000 bytes before CR LF")
        << plain + "x," + QByteArray(1000, 'f') + "\r\n" + plain << int(Status::Loaded);
    QTest::newRow("field of 1,001 bytes before CR LF")
        << plain + "x," + QByteArray(1001, 'f') + "\r\n" + plain << int(Status::FieldTooLong);
    // The line feed of plain comes first, so a lone CR is text here. In "a\r\r\n" only the second
    // CR folds into the line's end and the first stays in the field.
    QTest::newRow("CR CR LF and CR before a quote") << plain + "a\r\r\nb\r\"c\"\r\n" + plain << int(Status::Loaded);

    // With commas as delimiter a tab ends nothing. Each one stands after a line feed and so
    // becomes the first byte of the next line's first field.
    QTest::newRow("tab as text") << (plain + "\t").repeated(3) + plain << int(Status::Loaded);
}

void TestDeckReader::longInputReadsLikeByteByByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    const DeckReader::Result whole = DeckReader::readBytes(bytes, options(','));
    DeckReader reader(options(','));
    // A single byte gives the scan nothing to work on, so this reader goes through the plain path
    // and serves as the measure for the other two results.
    for (const char byte : bytes) {
        if (!reader.feed(&byte, 1))
            break;
    }
    const DeckReader::Result single = reader.finish();
    // Both results are held against the expected status and not just against each other; otherwise
    // two readers wrong in the same way would agree and pass.
    QCOMPARE(int(whole.status), status);
    QCOMPARE(int(single.status), status);
    QCOMPARE(pagesOf(whole.pages), pagesOf(single.pages));
    // The room a load ends with can be handed to a later one, so it must not depend on how the
    // bytes arrived.
    QCOMPARE(whole.pageCapacity, single.pageCapacity);
    QCOMPARE(int(whole.encoding), int(single.encoding));

    // From the disk the bytes are read in blocks straight into the text, which is written over
    // them; the blocks' edges fall at other places in each of these inputs.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("long.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out what QFile still holds in its buffer. Without it readFile could find a
    // shorter file than the one compared.
    file.close();
    const DeckReader::Result read = DeckReader::readFile(file.fileName(), options(','));
    QCOMPARE(int(read.status), status);
    QCOMPARE(pagesOf(read.pages), pagesOf(single.pages));
    // For rows that load these places are equal as well, so the checks need no condition on the
    // status.
    QCOMPARE(read.refusal.line, single.refusal.line);
    QCOMPARE(read.refusal.field, single.refusal.field);
    QCOMPARE(int(read.encoding), int(single.encoding));
}

void TestDeckReader::headerRow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArrayList>("labels");
    QTest::addColumn<Pages>("pages");

    QTest::newRow("labels and a page") << fixture("header.csv") << int(Status::Loaded)
                                       << QByteArrayList { "Title", "Sub", "First", "Second", "Memo" }
                                       << Pages { page({ "x", "y" }) };
    QTest::newRow("fewer labels empty the rest, no pages")
        << fixture("header-only.csv") << int(Status::Loaded) << QByteArrayList { "T", "S", {}, {}, {} } << Pages {};
    // No line feed ends the header here, so the labels are complete only when the reader is told
    // that the input is over.
    QTest::newRow("file ends inside the header")
        << QByteArray("A,B,C") << int(Status::Loaded) << QByteArrayList { "A", "B", "C", {}, {} } << Pages {};
    // Labels do not follow the rule for fields. The first one has 1200 bytes, which would refuse a
    // page, but here it is cut to 255 and the page after it loads.
    QTest::newRow("labels cut at 255 bytes, no field limit")
        << QByteArray(1200, 'L') + ",b\nx\n"
        << int(Status::Loaded) << QByteArrayList { QByteArray(255, 'L'), "b", {}, {}, {} } << Pages { page({ "x" }) };
    // The limit of five fields does hold in the header. The empty label list is only a filler, as
    // the test looks at labels for loaded decks alone.
    QTest::newRow("sixth field in the header")
        << QByteArray("a,b,c,d,e,f\nx\n") << int(Status::TooManyFields) << QByteArrayList {} << Pages {};
}

void TestDeckReader::headerRow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QByteArrayList, labels);
    QFETCH(Pages, pages);

    const DeckReader::Result result = DeckReader::readBytes(bytes, options(',', true));
    QCOMPARE(int(result.status), status);
    QCOMPARE(pagesOf(result.pages), pages);
    if (status == int(Status::Loaded)) {
        // QVERIFY leaves the test when it fails, so the next line does not reach into an empty
        // optional.
        QVERIFY(result.labels.has_value());
        QCOMPARE(QByteArrayList(result.labels->begin(), result.labels->end()), labels);
    }
}

// The page room starts at 100 and doubles; a doubling past 100,000 stops the reading there.
void TestDeckReader::pageLimit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<int>("capacityAfter");

    QTest::newRow("within the first room") << 100 << 100 << 100 << false << 100;
    // The 101st line does not fit the room of 100, and the room doubles once to 200.
    QTest::newRow("one line past the first room") << 101 << 100 << 101 << false << 200;
    // Nine doublings take 100 to 51,200, and the last line fills that room exactly. The room grows
    // when a further page needs it, not when it becomes full, so nothing is left out.
    QTest::newRow("exactly at the limit") << 51200 << 100 << 51200 << false << 51200;
    QTest::newRow("60,000 lines from the first start") << 60000 << 100 << 51200 << true << 102400;
    // Starting from 51,200 there is no doubling before the limit, yet pages, mark and capacity
    // must match the row before.
    QTest::newRow("room carried over from a full load") << 60000 << 51200 << 51200 << true << 102400;
}

void TestDeckReader::pageLimit()
{
    QFETCH(int, lines);
    QFETCH(int, capacity);
    QFETCH(int, pages);
    QFETCH(bool, leftOut);
    QFETCH(int, capacityAfter);

    DeckReader::Options opts = options(',');
    opts.pageCapacity = capacity;
    // The fetched number named lines hides the function of that name, so the function needs the
    // leading colons.
    const DeckReader::Result result = DeckReader::readBytes(::lines(lines), opts);
    QCOMPARE(int(result.status), int(Status::Loaded));
    QCOMPARE(result.pages.pageCount(), pages);
    QCOMPARE(result.pagesLeftOut, leftOut);
    QCOMPARE(result.pageCapacity, capacityAfter);
    // The text of the last page proves that the beginning of the deck was kept without gaps: with
    // 51,200 pages it must be "p51199".
    QCOMPARE(result.pages.field(pages - 1, 0).toByteArray(), "p" + QByteArray::number(pages - 1));
}

// Only regular files are decks. A named pipe with no writer must be refused at once, not waited on.
void TestDeckReader::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");
    const auto regular = int(DeckReader::FileKind::Regular);
    // When the file cannot be opened there is no kind to tell, and Regular is the value the result
    // carries. The kind means something only together with NotRegularFile.
    QTest::newRow("missing file") << "missing.csv" << int(Status::CannotOpen) << regular;
    QTest::newRow("no name") << "" << int(Status::CannotOpen) << regular;
    QTest::newRow("a folder") << "folder" << int(Status::NotRegularFile) << int(DeckReader::FileKind::Folder);
    QTest::newRow("a named pipe with no writer")
        << "pipe.csv" << int(Status::NotRegularFile) << int(DeckReader::FileKind::Pipe);
    QTest::newRow("a device") << "/dev/null" << int(Status::NotRegularFile) << int(DeckReader::FileKind::Device);
    // The link has a deck's name but leads to a folder. The kind expected is that of the target,
    // not of the link.
    QTest::newRow("a link to a folder") << "link.csv" << int(Status::NotRegularFile)
                                        << int(DeckReader::FileKind::Folder);
}

void TestDeckReader::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Folder, pipe and link are made for every row, and the row's name picks at most one of them.
    // The link is made last because it points to the folder.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("link.csv"))));
    // An empty name joined to the folder would give the folder's own path and test the wrong case,
    // so it is passed on as it is. The path of the device is absolute and does not lie in the
    // temporary folder.
    const QString path = name.isEmpty() || QDir::isAbsolutePath(name) ? name : dir.filePath(name);
    const DeckReader::Result result = DeckReader::readFile(path, options(','));
    QCOMPARE(int(result.status), status);
    QCOMPARE(int(result.fileKind), kind);
    QCOMPARE(result.pages.pageCount(), 0);
}

// A refused deck says on which line of the file and in which field the limit was passed, and
// where a quote was opened that is still open there.
void TestDeckReader::refusalSaysWhere_data()
{
    // The column openQuoteLine is 0 where no quote is open at the place of refusal, which is free
    // for that use because lines count from 1.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("openQuoteLine");

    QTest::newRow("sixth field by a trailing delimiter")
        << fixture("sixth-field.csv") << false << int(Status::TooManyFields) << 1 << 5 << 0;
    QTest::newRow("sixth field on the second line")
        << fixture("sixth-field-second-line.csv") << false << int(Status::TooManyFields) << 2 << 5 << 0;
    QTest::newRow("sixth field in the header row")
        << QByteArray("a,b,c,d,e,f\nx\n") << true << int(Status::TooManyFields) << 1 << 5 << 0;
    QTest::newRow("field of 1001 bytes") << fixture("field-1001.csv") << false << int(Status::FieldTooLong) << 1 << 1
                                         << 0;
    QTest::newRow("long field after CR LF lines and a lone CR")
        << fixture("long-field-later-line.csv") << false << int(Status::FieldTooLong) << 4 << 2 << 0;
    QTest::newRow("line feeds inside quotes count as lines")
        << QByteArray("\"one\ntwo\nthree\",x\na,b,c,d,e,f\n") << false << int(Status::TooManyFields) << 4 << 5 << 0;
    QTest::newRow("quote left open grows a field past the limit")
        << fixture("unclosed-quote.csv") << false << int(Status::FieldTooLong) << 28 << 1 << 2;
    QTest::newRow("doubled quotes open nothing")
        << QByteArray("a,\"\"b\"\",c,d,e,\n") << false << int(Status::TooManyFields) << 1 << 5 << 0;
}

void TestDeckReader::refusalSaysWhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerRow);
    QFETCH(int, status);
    QFETCH(int, line);
    QFETCH(int, field);
    QFETCH(int, openQuoteLine);

    const DeckReader::Result whole = DeckReader::readBytes(bytes, options(',', headerRow));
    // Fed a byte at a time, the place is the same.
    DeckReader reader(options(',', headerRow));
    for (const char byte : bytes) {
        if (!reader.feed(&byte, 1))
            break;
    }
    const DeckReader::Result single = reader.finish();
    // Both results go through the same checks, so a place that is counted per piece and not per
    // file shows up in the second one.
    for (const DeckReader::Result *result : { &whole, &single }) {
        QCOMPARE(int(result->status), status);
        QCOMPARE(result->refusal.line, line);
        QCOMPARE(result->refusal.field, field);
        QCOMPARE(result->refusal.openQuoteLine, openQuoteLine);
    }
}

// Which texts make a deck UTF-8 and which Shift-JIS. Each text is tried behind 0 to 40 ASCII bytes
// and with and without ASCII after it, so the fault lands at every place of a word.
void TestDeckReader::utf8Validity_data()
{
    // A text marked not valid is expected to make the deck Shift-JIS. The test asks for the
    // encoding alone and not for the status, so these bytes need not be good Shift-JIS either.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("ASCII") << QByteArray("abc") << true;
    QTest::newRow("Japanese") << QByteArray("駅はどこですか。") << true;
    QTest::newRow("two-byte character") << QByteArray("\xC3\xA9") << true;
    QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80") << true;
    // F4 8F BF BF is U+10FFFF, the last code point there is. The row further down with F4 90 80 80
    // would be U+110000, one past it, and must fail.
    QTest::newRow("highest character") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("Shift-JIS") << QByteArray("\x89\x77\x82\xCD") << false;
    QTest::newRow("stray continuation byte") << QByteArray("\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xE9\xA7") << false;
    // The literal is split because a hex escape takes every hex digit that follows: "\xE9a" would
    // be read as one escape and not as the byte E9 and the letter a.
    QTest::newRow("ASCII inside a character") << QByteArray("\xE9"
                                                            "a"
                                                            "\x85")
                                              << false;
    QTest::newRow("lead byte inside a character") << QByteArray("\xE9\xC3\xA9") << false;
    // Overlong forms spell a character in more bytes than it needs. C0 AF and E0 80 AF both stand
    // for 2F, the slash, and F0 8F BF BF for U+FFFF, which fits in three bytes. UTF-8 forbids them
    // all.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF") << false;
    // ED A0 80 would be U+D800, the first of the surrogates, which are not characters and have no
    // valid UTF-8 form.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("never a lead byte") << QByteArray("\xF5\x80\x80\x80") << false;
}

void TestDeckReader::utf8Validity()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    // With 41 lengths in front and two behind, each text is read 82 times. The lengths 0 to 40
    // move it through all eight offsets of an eight-byte word five times over.
    for (int before = 0; before <= 40; ++before) {
        for (int after : { 0, 20 }) {
            const QByteArray bytes = QByteArray(before, 'a') + text + QByteArray(after, 'z') + '\n';
            const DeckReader::Result result = DeckReader::readBytes(bytes, options(','));
            // The comparison below prints just the two encodings and then leaves the test, so the
            // failing position has to be written out before it.
            if ((result.encoding == TextDecoder::Encoding::Utf8) != valid)
                qInfo("%d ASCII bytes before, %d after", before, after);
            QCOMPARE(int(result.encoding), int(valid ? TextDecoder::Encoding::Utf8 : TextDecoder::Encoding::ShiftJis));
        }
    }
}

void TestDeckReader::encoding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("secondLanguage");

    QTest::newRow("UTF-8") << "utf8.csv" << int(TextDecoder::Encoding::Utf8) << QStringLiteral("おはようございます。");
    QTest::newRow("Shift-JIS") << "shift-jis.csv" << int(TextDecoder::Encoding::ShiftJis)
                               << QStringLiteral("おはようございます。");
    // This fixture has only two fields, so the second language on its page is an empty string.
    QTest::newRow("UTF-8 with a mark") << "utf8-bom.csv" << int(TextDecoder::Encoding::Utf8) << QString();
}

void TestDeckReader::encoding()
{
    QFETCH(QString, file);
    QFETCH(int, encoding);
    QFETCH(QString, secondLanguage);

    const DeckReader::Result result = DeckReader::readBytes(fixture(file), options(','));
    const TextDecoder decoder(result.encoding);
    QCOMPARE(int(decoder.encoding()), encoding);
    // The UTF-8 and the Shift-JIS fixture hold different bytes for this field and must decode to
    // the same text. That shows the encoding found is also the one that reads the deck.
    QCOMPARE(decoder.decode(result.pages.field(0, 3)), secondLanguage);
    // The fixture with the mark starts with other text, so the Title is compared for the other two
    // only.
    if (file != QLatin1String("utf8-bom.csv"))
        QCOMPARE(decoder.decode(result.pages.field(0, 0)), QStringLiteral("挨拶"));
}

// A long file's text is checked a block at a time while it is read; blocks that end inside a
// character must give the answer of the whole text.
void TestDeckReader::encodingOfALongFileFedInBlocks_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<int>("encoding");

    const auto utf8 = int(TextDecoder::Encoding::Utf8);
    const auto shiftJis = int(TextDecoder::Encoding::ShiftJis);
    QTest::newRow("Japanese throughout") << QByteArray("最後の行です。\n") << utf8;
    QTest::newRow("four-byte characters") << QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n") << utf8;
    // One piece of text that is not UTF-8 decides for the whole deck, even when 200 KB of good
    // UTF-8 come before it. An answer given from the first blocks would be wrong.
    QTest::newRow("Shift-JIS at the end") << QByteArray("\x89\x77\x82\xCD\n") << shiftJis;
    // There is no line feed after these two bytes, so the input ends in the middle of a character.
    // That can be known only when the reader finishes.
    QTest::newRow("last character cut short") << QByteArray("\xE9\xA7") << shiftJis;
    QTest::newRow("stray continuation byte") << QByteArray("a\x80\n") << shiftJis;
    // Each field is decoded alone, so a character the file cuts is broken in both halves.
    QTest::newRow("a character cut by a delimiter") << QByteArray("\xE6\x9C,\x80\n") << shiftJis;
    // Without the line feed between them, E6 9C 80 are one good character. A check that skips over
    // line ends would take this text for UTF-8.
    QTest::newRow("a character cut by a line feed") << QByteArray("\xE6\x9C\n\x80\n") << shiftJis;
}

void TestDeckReader::encodingOfALongFileFedInBlocks()
{
    QFETCH(QByteArray, ending);
    QFETCH(int, encoding);

    QByteArray bytes;
    // Adds lines until there are at least 204,800 bytes, several times the largest block below.
    // The line's number changes length as it grows, so the lines do not all have the same size and
    // the edges do not repeat one pattern.
    for (int line = 0; bytes.size() < qsizetype { 200 } * 1024; ++line)
        bytes += "場面 " + QByteArray::number(line) + ",駅はどこですか。,Where is the station?\n";
    bytes += ending;
    QCOMPARE(int(DeckReader::readBytes(bytes, options(',')).encoding), encoding);
    // Block sizes that end the text at every offset of a character, again and again.
    for (int block : { 4096, 4097, 16385, 16386, 65536 }) {
        DeckReader reader(options(','));
        // The answer of feed is not looked at here because no ending should stop the reading; the
        // status compared after finish would show it if one did.
        for (qsizetype at = 0; at < bytes.size(); at += block)
            reader.feed(
                bytes.constData() + at, static_cast<std::size_t>(std::min<qsizetype>(block, bytes.size() - at)));
        const DeckReader::Result result = reader.finish();
        QCOMPARE(int(result.status), int(Status::Loaded));
        QCOMPARE(int(result.encoding), encoding);
    }
}

// A file arrives in blocks whose edges fall anywhere. Wherever the edge between two pieces falls,
// even where a quote is open, inside a character or at the page limit, the result must be that of
// the whole.
void TestDeckReader::twoPiecesReadLikeOne_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<int>("capacity");

    // These files are read with commas and no header row, header.csv among them. There its first
    // line is an ordinary page.
    for (const char *file :
        { "crlf.csv", "ctrl-z.csv", "doubled-quotes.csv", "field-1001.csv", "five-fields.csv", "header.csv",
            "no-final-line-feed.csv", "nul-bytes.bin", "quote-at-end.csv", "quoted-comma.csv", "quoted-line-feed.csv",
            "shift-jis.csv", "sixth-field-second-line.csv", "unbalanced-quote.csv", "utf8-bom.csv", "utf8.csv" })
        QTest::newRow(file) << fixture(QString::fromLatin1(file)) << ',' << false << 100;
    QTest::newRow("header row") << fixture(QStringLiteral("header.csv")) << ',' << true << 100;
    QTest::newRow("tabs") << fixture(QStringLiteral("tab.txt")) << '\t' << false << 100;
    // E3 81 82 is one character in UTF-8, here with a line feed after its first byte. A split next
    // to that line feed must not lead the reader to join the bytes and accept them as a character.
    QTest::newRow("a character across two lines")
        << QByteArray("a,b,c,d,\xE3\n\x81\x82,x\nmore,lines\n") << ',' << false << 100;
    QTest::newRow("a lead byte before the split, ASCII after")
        << QByteArray("a,b,c,d,\xE3\nx,y\nmore,lines\n") << ',' << false << 100;
    QTest::newRow("empty lines") << QByteArray("\n\na,b\n\n\nc\n\n") << ',' << false << 100;
    const QByteArray japanese = "場面,駅はどこですか。,Where is the station?,\"駅は\n\"\"どこ\"\"\",memo\r\n";
    // One line has 80 bytes, so 40 of them make 3200 and the splits come every seven bytes. As 7
    // and 80 share no factor, the splits reach each of the line's 80 offsets in turn.
    QTest::newRow("long Japanese lines with quotes") << japanese.repeated(40) << ',' << false << 100;
    QTest::newRow("long Shift-JIS text") << fixture(QStringLiteral("shift-jis.csv")).repeated(1000) << ',' << false
                                         << 100;
    QTest::newRow("page room doubling across the split") << lines(150) << ',' << false << 100;
    // With two bytes a line, page 51,201 starts at byte 102,400. The 102,600 bytes are split at
    // 34,200, 51,300 and 51,302, so the limit is met in the second piece each time.
    QTest::newRow("page limit past the split") << QByteArray("a\n").repeated(51300) << ',' << false << 51200;
    // The input has 240,000 bytes and is split at 80,000, 120,000 and 120,002. In the last two the
    // limit at byte 102,400 lies in the first piece, and the second must not add pages to a deck
    // that is already full.
    QTest::newRow("page limit before the split") << QByteArray("a\n").repeated(120000) << ',' << false << 51200;
}

void TestDeckReader::twoPiecesReadLikeOne()
{
    QFETCH(QByteArray, bytes);
    QFETCH(char, delimiter);
    QFETCH(bool, headerRow);
    QFETCH(int, capacity);

    DeckReader::Options opts = options(delimiter, headerRow);
    opts.pageCapacity = capacity;
    const DeckReader::Result whole = DeckReader::readBytes(bytes, opts);
    std::vector<std::size_t> splits;
    if (bytes.size() <= 4000) {
        // Every offset of a short input; a longer one every seventh, which still meets every
        // offset of its repeated lines.
        const qsizetype stride = bytes.size() <= 600 ? 1 : 7;
        for (qsizetype at = 1; at < bytes.size(); at += stride)
            splits.push_back(static_cast<std::size_t>(at));
    } else {
        // A long input is split at a third, at the middle and right after the next line feed past
        // the middle. The last is the case where a piece begins exactly with a new line.
        for (qsizetype at : { bytes.size() / 3, bytes.size() / 2, bytes.indexOf('\n', bytes.size() / 2) + 1 })
            splits.push_back(static_cast<std::size_t>(at));
    }
    for (std::size_t split : splits) {
        DeckReader reader(opts);
        // The second piece is fed only if the reader still wants bytes, as a caller reading blocks
        // would do. After a refusal or the page limit the result has to be complete without it.
        if (reader.feed(bytes.constData(), split))
            reader.feed(bytes.constData() + split, static_cast<std::size_t>(bytes.size()) - split);
        const DeckReader::Result parts = reader.finish();
        const int difference = firstDifference(parts.pages, whole.pages);
        // Prints where the split was before the first comparison fails, since the row's name tells
        // only the input and not which of its many splits went wrong.
        if (difference >= 0 || parts.status != whole.status || parts.encoding != whole.encoding)
            qInfo("split at %zu, first different page %d", split, difference);
        QCOMPARE(int(parts.status), int(whole.status));
        QCOMPARE(difference, -1);
        QCOMPARE(int(parts.encoding), int(whole.encoding));
        QCOMPARE(parts.pagesLeftOut, whole.pagesLeftOut);
        // A reader that doubles its room once for each piece would have the right pages and still
        // end with another capacity.
        QCOMPARE(parts.pageCapacity, whole.pageCapacity);
        QCOMPARE(parts.byteOrderMark, whole.byteOrderMark);
        QCOMPARE(parts.labels, whole.labels);
    }
}

// A file of many read blocks, from the disk.
void TestDeckReader::largeFileReadsLikeItsBytes()
{
    const QByteArray line = "場面,駅はどこですか。,Where is the station?,\"駅は\n\"\"どこ\"\"\",memo\n";
    // A line has 79 bytes, so this makes 13,273 + 100 lines, a little over 1 MiB. The line feed
    // inside the quotes adds no pages, and 13,373 pages stay well below the page limit.
    const QByteArray bytes = line.repeated((1 << 20) / line.size() + 100);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("large.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const DeckReader::Result read = DeckReader::readFile(file.fileName(), options(','));
    const DeckReader::Result whole = DeckReader::readBytes(bytes, options(','));
    QCOMPARE(int(read.status), int(Status::Loaded));
    // The counts come first because their failure message is short and clear, while a difference
    // in the lists says little about a deck of this size.
    QCOMPARE(read.pages.pageCount(), whole.pages.pageCount());
    QCOMPARE(pagesOf(read.pages), pagesOf(whole.pages));
    QCOMPARE(int(read.encoding), int(TextDecoder::Encoding::Utf8));
    // Swapping reaches every page.
    DeckReader::Result swapped = DeckReader::readFile(file.fileName(), options(','));
    swapped.pages.swapLanguages();
    // First and last page are enough to show that the swap covers the whole table; the small decks
    // of the tests below compare every page.
    for (int page : { 0, whole.pages.pageCount() - 1 }) {
        QCOMPARE(swapped.pages.field(page, 2), whole.pages.field(page, 3));
        QCOMPARE(swapped.pages.field(page, 3), whole.pages.field(page, 2));
    }
}

void TestDeckReader::rowsBeyondTheTableAreEmpty()
{
    const DeckReader::Result result = DeckReader::readBytes(fixture("five-fields.csv"), options(','));
    QCOMPARE(result.pages.pageCount(), 1);
    // Page 1 is the first one past the end of a table with a single page. Pages before the start,
    // fields past the last and a table that was never filled must all give empty text, so a caller
    // need not check the range first.
    QVERIFY(result.pages.field(1, 0).isEmpty());
    QVERIFY(result.pages.field(-1, 2).isEmpty());
    QVERIFY(result.pages.field(0, 5).isEmpty());
    QVERIFY(PageTable().field(0, 0).isEmpty());
}

void TestDeckReader::swapExchangesTheLanguagesOfEveryPage()
{
    DeckReader::Result result = DeckReader::readBytes("t,s,one,uno,m\nt,s,two,dos,m\n", options(','));
    result.pages.swapLanguages();
    QCOMPARE(pagesOf(result.pages),
        (Pages { page({ "t", "s", "uno", "one", "m" }), page({ "t", "s", "dos", "two", "m" }) }));
    // A second swap must bring the first order back. It is checked on the second page, so a swap
    // that undoes only the first page would fail.
    result.pages.swapLanguages();
    QCOMPARE(result.pages.field(1, 2).toByteArray(), QByteArray("two"));
}

// Pages of every shape, many enough that lookups run across the index's groups of sixteen pages:
// every field of every page, read whole, in pieces and from a file, each way with the languages
// swapped and through the walk over one field of all pages.
void TestDeckReader::everyFieldOfManyPages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Pages>("pages");

    // Gives each field a text that names its own place, "p17f2" for page 17 and field 2, so a
    // lookup that lands on a neighbour shows which one it took.
    auto text = [](int page, int field) { return "p" + QByteArray::number(page) + "f" + QByteArray::number(field); };
    QByteArray bytes;
    Pages pages;
    // Row by row the lines have 1, 2, 3, 4, 5 and again 1 fields. Fifty pages fill three groups of
    // sixteen and leave two in a fourth, so both full groups and a partly filled one are looked
    // up.
    for (int row = 0; row < 50; ++row) {
        QByteArrayList fields;
        for (int field = 0; field <= row % 5; ++field)
            fields.append(text(row, field));
        bytes += fields.join(',') + '\n';
        // The padding comes after the line was added to the bytes. The file therefore lacks these
        // fields, while the expected page has them as empty ones.
        while (fields.size() < PageTable::FieldCount)
            fields.append(QByteArray());
        pages.append(fields);
    }
    QTest::newRow("one to five fields a page") << bytes << pages;

    bytes.clear();
    pages.clear();
    for (int row = 0; row < 40; ++row) {
        // Two rows in three are blank, written as a bare line feed when the row is even and as
        // four commas when it is odd. Both must give the same page of five empty fields. The third
        // has text only in the middle.
        const bool blank = row % 3 != 2;
        bytes += blank ? QByteArray(row % 2 ? ",,,,\n" : "\n") : ",," + text(row, 2) + ",,\n";
        pages.append(blank ? page({}) : page({ "", "", text(row, 2).constData(), "", "" }));
    }
    QTest::newRow("fields of no bytes") << bytes << pages;

    bytes.clear();
    pages.clear();
    for (int row = 0; row < 20; ++row) {
        QByteArrayList fields;
        // Each field has the full 1000 bytes, so a page carries 5000 bytes of text, the most a
        // page can hold. Neighbouring fields and pages have different letters, so a boundary off
        // by one byte shows.
        for (int field = 0; field < PageTable::FieldCount; ++field)
            fields.append(QByteArray(1000, char('a' + (row + field) % 26)));
        bytes += fields.join(',') + '\n';
        pages.append(fields);
    }
    QTest::newRow("five fields of 1,000 bytes") << bytes << pages;
    // Kept because bytes and pages are used again for the next deck, while a later row needs this
    // one once more without its last line feed.
    const QByteArray longPages = bytes;
    const Pages longRows = pages;

    // Sixteen full lines fill the first group exactly. The seventeenth page is the first of the
    // next group and has no line feed, so it is completed only when the input ends.
    bytes = lines(16) + "last,page";
    pages.clear();
    for (int row = 0; row < 16; ++row)
        pages.append(page({ ("p" + QByteArray::number(row)).constData(), "x" }));
    pages.append(page({ "last", "page" }));
    QTest::newRow("a last line without a line feed opens a group") << bytes << pages;

    bytes = longPages;
    // Takes off the last line feed only; the expected pages stay those of the whole deck.
    bytes.chop(1);
    QTest::newRow("a last page of 1,000-byte fields without a line feed") << bytes << longRows;

    bytes.clear();
    pages.clear();
    for (int row = 0; row < 35; ++row) {
        // For row 0 the first field is written as a quoted t, comma, CR LF and 0, and is expected
        // as "t,\n0": a CR LF folds to a line feed inside quotes too. In the second field the
        // outer quotes go and each doubled one becomes one.
        bytes += "\"t,\r\n" + QByteArray::number(row) + "\",\"\"\"q\"\"\",one,two\r\n";
        pages.append(page({ ("t,\n" + QByteArray::number(row)).constData(), "\"q\"", "one", "two" }));
    }
    QTest::newRow("quoted delimiters and line feeds, CR LF line ends") << bytes << pages;
}

void TestDeckReader::everyFieldOfManyPages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Pages, pages);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("deck.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    DeckReader reader(options(','));
    // The same bytes in pieces of seven, for the second of the three results. The reader is
    // finished further down, when the results are collected.
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        reader.feed(bytes.constData() + at, static_cast<std::size_t>(std::min<qsizetype>(7, bytes.size() - at)));

    Pages swapped = pages;
    // The expected pages after a swap are made from the plain lists, so the table's own swap is
    // not used to check itself.
    for (QByteArrayList &row : swapped)
        row.swapItemsAt(2, 3);
    std::vector<DeckReader::Result> results;
    results.push_back(DeckReader::readBytes(bytes, options(',')));
    results.push_back(reader.finish());
    results.push_back(DeckReader::readFile(file.fileName(), options(',')));
    for (DeckReader::Result &result : results) {
        QCOMPARE(int(result.status), int(Status::Loaded));
        // The order of the two lists matters. The table is compared as it was read, swapped at the
        // end of the round, and then compared with the swapped list.
        for (const Pages *expected : { &pages, &swapped }) {
            QCOMPARE(pagesOf(result.pages), *expected);
            for (int field = 0; field < PageTable::FieldCount; ++field) {
                QByteArrayList walked;
                // The walk must visit the pages in order and leave out none, empty ones included.
                // The number of texts collected so far is therefore the page expected next.
                result.pages.forEachField(field, [&](int page, QByteArrayView text) {
                    QCOMPARE(page, int(walked.size()));
                    walked.append(text.toByteArray());
                });
                QByteArrayList column;
                for (const QByteArrayList &row : *expected)
                    column.append(row[field]);
                QCOMPARE(walked, column);
            }
            result.pages.swapLanguages();
        }
    }
}

// The deck shipped beside the program: UTF-8, every page with both languages, several Titles.
void TestDeckReader::sampleDeckLoads()
{
    QFile file(QStringLiteral(CARDEON_SOURCE_DIR "/resources/data.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const DeckReader::Result result = DeckReader::readBytes(file.readAll(), options(','));
    QCOMPARE(int(result.status), int(Status::Loaded));
    // A lower bound and not an exact count, so pages can be added to the deck without touching the
    // test. The number of Titles below is checked in the same way.
    QVERIFY2(result.pages.pageCount() >= 60, qPrintable(QString::number(result.pages.pageCount())));
    QCOMPARE(int(result.encoding), int(TextDecoder::Encoding::Utf8));
    QSet<QByteArray> titles;
    for (int page = 0; page < result.pages.pageCount(); ++page) {
        titles.insert(result.pages.field(page, 0).toByteArray());
        // All five fields must have text, not just the two languages. The message counts pages
        // from 1, while the table counts them from 0.
        for (int field = 0; field < PageTable::FieldCount; ++field)
            QVERIFY2(!result.pages.field(page, field).isEmpty(),
                qPrintable(QStringLiteral("page %1 field %2").arg(page + 1).arg(field)));
    }
    QVERIFY(titles.size() >= 5);
}

// Lines that end with a CR alone, as old Mac programs write them, are lines; in a file whose
// lines end otherwise a lone CR stays field text.
void TestDeckReader::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<bool>("carriageReturns");

    QTest::newRow("CR alone ends lines") << QByteArray("a,b\rc,d\r") << Pages { page({ "a", "b" }), page({ "c", "d" }) }
                                         << true;
    // The last line ends with the input and not with a CR. It must still become a page with all
    // five fields.
    QTest::newRow("CR alone, five fields a line, last line without an end")
        << QByteArray("1,2,3,4,5\r6,7,8,9,10")
        << Pages { page({ "1", "2", "3", "4", "5" }), page({ "6", "7", "8", "9", "10" }) } << true;
    // The CR inside quotes comes before the first one that tells, and stays as it was written.
    QTest::newRow("CR alone, a quoted field over two lines")
        << QByteArray("\"x\ry\",z\rw\r") << Pages { page({ "x\ry", "z" }), page({ "w" }) } << true;
    QTest::newRow("CR alone after a quoted field")
        << QByteArray("\"q\"\rr\r") << Pages { page({ "q" }), page({ "r" }) } << true;
    // A CR inside quotes decides nothing. The first line end outside them is the line feed after
    // c, so the later CR between d and e is text and the mark stays unset.
    QTest::newRow("CR alone inside quotes first: the line feeds decide")
        << QByteArray("\"a\rb\",c\nd\re\n") << Pages { page({ "a\rb", "c" }), page({ "d\re" }) } << false;
    // The first line end settles the question for the whole file. Had the later CR been taken for
    // a line end, c and d would be two pages.
    QTest::newRow("line feeds first: a lone CR is text")
        << QByteArray("a,b\nc\rd\n") << Pages { page({ "a", "b" }), page({ "c\rd" }) } << false;
    QTest::newRow("CR LF first: a lone CR is text")
        << QByteArray("a\r\nc\rd\r\n") << Pages { page({ "a" }), page({ "c\rd" }) } << false;
}

void TestDeckReader::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Pages, pages);
    QFETCH(bool, carriageReturns);
    const DeckReader::Result whole = DeckReader::readBytes(bytes, options(','));
    QCOMPARE(int(whole.status), int(Status::Loaded));
    QCOMPARE(pagesOf(whole.pages), pages);
    QCOMPARE(whole.carriageReturnLineEnds, carriageReturns);
    // A CR at a piece's edge waits for the next piece to tell what it is.
    DeckReader reader(options(','));
    // Feeds every byte without looking at the answer, because all these decks are expected to
    // load. Each CR here is the last byte of its piece, so what follows it is not known yet.
    for (const char byte : bytes)
        reader.feed(&byte, 1);
    const DeckReader::Result single = reader.finish();
    QCOMPARE(pagesOf(single.pages), pages);
    QCOMPARE(single.carriageReturnLineEnds, carriageReturns);
}

// Bytes that are no text (a picture, an archive) never load as a deck in place of the one on
// screen; Shift-JIS text with a character cut by a field's end still does.
void TestDeckReader::bytesThatAreNoTextAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");

    // With fixed seeds std::mt19937 gives the same numbers on every platform, so a row that fails
    // can be run again with the very same bytes.
    for (const std::uint32_t seed : { 1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U, 9U, 10U }) {
        std::mt19937 random(seed);
        // The array starts without defined contents, which is fine only because the loop below
        // writes each of its 65,536 bytes.
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = static_cast<char>(random() & 0xFF);
        QTest::addRow("64 KB of random bytes, seed %u", seed) << bytes << false;
    }
    const QByteArray shiftJis = fixture(QStringLiteral("shift-jis.csv"));
    QTest::newRow("Shift-JIS") << shiftJis << true;
    QTest::newRow("Shift-JIS with a character cut by a delimiter") << shiftJis + "\x82,\xA0\n" << true;
    QTest::newRow("Shift-JIS with an odd control byte") << shiftJis + "a\x07b\n" << true;
    QTest::newRow("Shift-JIS ending at a Ctrl+Z and padding") << shiftJis + "\x1A\x1A\r\n" << true;
    QTest::newRow("UTF-8 with a character cut") << fixture(QStringLiteral("utf8.csv")).repeated(20) + "\xE3\x81\n"
                                                << true;
    // The length 7 takes in the literal's own closing NUL, so there are two of them: one inside
    // the first field and one after the line feed.
    QTest::newRow("UTF-8 with NUL bytes") << QByteArray("a\0b,c\n", 7) << true;
}

void TestDeckReader::bytesThatAreNoTextAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    const DeckReader::Result result = DeckReader::readBytes(bytes, options('\t'));
    // Asks only whether the deck loaded. Which refusal random bytes run into first depends on the
    // bytes, so the status is printed and not compared.
    QVERIFY2((result.status == Status::Loaded) == loads, qPrintable(QString::number(int(result.status))));
    if (!loads)
        QCOMPARE(result.pages.pageCount(), 0);
}

// A deck an editor rewrites while it is read is read again, so the pages are always those of
// one whole version of the file; one that never holds still is refused.
void TestDeckReader::fileChangedWhileReadIsReadAgain_data()
{
    QTest::addColumn<QString>("change"); // what happens to the file after the first block
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pages"); // in the deck read; the file's second version has 30
    QTest::newRow("rewritten with another, shorter deck") << "rewrite" << int(Status::Loaded) << 30;
    // Growing keeps the first 2000 lines and adds 30, so the new whole version has 2030 pages. A
    // reader that kept its first look at the file would give 2000.
    QTest::newRow("grown by more lines") << "grow" << int(Status::Loaded) << 2000 + 30;
    QTest::newRow("rewritten after every block, again and again") << "always" << int(Status::ChangedWhileRead) << 0;
}

void TestDeckReader::fileChangedWhileReadIsReadAgain()
{
    QFETCH(QString, change);
    QFETCH(int, status);
    QFETCH(int, pages);
    // The first version has 92,890 bytes and the second 1280. Their texts also differ in every
    // line, so a deck mixed from both would show in the count or in the last page.
    QByteArray first;
    for (int line = 0; line < 2000; ++line)
        first += "first version " + QByteArray::number(line) + ",a phrase to learn,一つ目\n";
    QByteArray second;
    for (int line = 0; line < 30; ++line)
        second += "second version " + QByteArray::number(line) + ",another phrase,二つ目\n";
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("deck.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(first), first.size());
    file.close();
    int changes = 0;
    // readFile calls this after each block it has read, which puts the change between two reads
    // without a second thread. The size it is given is not needed.
    const auto afterBlock = [&](std::size_t) {
        // Except in the row that keeps changing the file, only the first call does something. The
        // second attempt then finds a file that holds still and can succeed.
        if (changes > 0 && change != QLatin1String("always"))
            return;
        // Counted before the file is written, so the first change is number 1 and writes the
        // second version. In the endless row the versions then take turns: second, first, second.
        ++changes;
        QFile same(file.fileName());
        // In place, as an editor that truncates and writes does.
        const bool grow = change == QLatin1String("grow");
        // Append leaves the old lines in place, while Truncate empties the same file before
        // writing. The file closes when the function ends, so the new bytes are on disk before the
        // next read.
        QVERIFY(same.open(grow ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(same.write(changes % 2 == 0 ? first : second), changes % 2 == 0 ? first.size() : second.size());
    };
    const DeckReader::Result result = DeckReader::readFile(file.fileName(), options(','), afterBlock);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.pages.pageCount(), pages);
    // A refused deck has no last page, and the checks below would look for page -1.
    if (status != int(Status::Loaded))
        return;
    // Makes sure the change really happened, so the row cannot pass on a file that was left alone.
    QVERIFY(changes > 0);
    // Every page whole, the last one too.
    const int last = pages - 1;
    // Both rows that load end with the last line of the second version, number 29: page 29 in the
    // rewritten deck and page 2029 in the grown one.
    QCOMPARE(result.pages.field(last, 0).toByteArray(), "second version " + QByteArray::number(29));
    QCOMPARE(result.pages.field(last, 2).toByteArray(), QByteArray("二つ目"));
}

// Why a file did not open, in the system's words, for the message that names it.
void TestDeckReader::unopenedFileSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "missing.csv" << ENOENT;
    // The test creates file.csv as an empty ordinary file. Using it as a folder in a path gives
    // ENOTDIR, an error that has to be told apart from a missing file.
    QTest::newRow("in a folder that is a file") << "file.csv/deck.csv" << ENOTDIR;
    // With no name nothing on the disk can be missing, yet the caller still gets an error it can
    // put into words, the same as for a missing file.
    QTest::newRow("no name") << "" << ENOENT;
}

void TestDeckReader::unopenedFileSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The empty name is passed on alone. Joined to the folder it would name the folder, which
    // exists and would be refused for its kind and not for failing to open.
    const DeckReader::Result result
        = DeckReader::readFile(name.isEmpty() ? QString() : dir.filePath(name), options(','));
    QCOMPARE(int(result.status), int(Status::CannotOpen));
    // The error number has to be the one from the failed open itself. The system keeps only the
    // latest, and a later call could replace it before the message is made.
    QCOMPARE(result.systemError, error);
}

// Starts the tests with a QCoreApplication, so they run without a display. The include that
// follows brings in the code moc makes for the class, needed here because a Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDeckReader)
#include "test_deck_reader.moc"
