// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/Collection.h"
#include "import/FieldMapping.h"
#include "import/FieldText.h"
#include "import/ImportError.h"
#include "import/PackageMeta.h"
#include "import/TextFileReader.h"

#include <QTest>

using namespace cardeon::import;

// Pins down how text from outside becomes plain note text, note types and a mapping to deck
// columns. Most tests come in pairs: Qt Test runs the _data slot to build a table, then calls the
// slot of the same name once per row, where QFETCH picks the cells by column name and type. The
// input stands in the rows as strings and bytes, so the slots share no state and can run alone or
// in any order.
class TestFieldText : public QObject
{
    Q_OBJECT

private slots:
    void fromHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain text stays") << "hello"
                                          << "hello";
        QTest::newRow("br is a line break") << "one<br>two<br/>three<BR />four"
                                            << "one\ntwo\nthree\nfour";
        // The end of one block and the start of the next make one line break together, and none is
        // left after the last block.
        QTest::newRow("divs are lines") << "<div>one</div><div>two</div>"
                                        << "one\ntwo";
        QTest::newRow("paragraphs are lines") << "<p>one</p><p>two</p>"
                                              << "one\ntwo";
        QTest::newRow("tags dropped") << "<b>bold</b> <span style=\"color:red\">red</span>"
                                      << "bold red";
        QTest::newRow("named entities") << "a &amp; b &lt;c&gt; &quot;d&quot; e&nbsp;f"
                                        << "a & b <c> \"d\" e f";
        // One decimal and one hexadecimal form: 26085 is 0x65E5, 日, and 0x672C is 本.
        QTest::newRow("numeric entities") << "&#26085;&#x672C;"
                                          << "日本";
        QTest::newRow("unknown entity stays") << "&bogus; & x"
                                              << "&bogus; & x";
        QTest::newRow("sound dropped") << "犬[sound:inu.mp3]"
                                       << "犬";
        QTest::newRow("sound in html dropped") << "<div>dog</div>[sound:dog.mp3]"
                                               << "dog";
        // Brackets alone must not set off the sound rule: a reading lacks the "sound:" prefix and
        // has to stay, with the space that parts the words.
        QTest::newRow("furigana kept") << "漢字[かんじ]を 読[よ]む"
                                       << "漢字[かんじ]を 読[よ]む";
        // Here the content goes with the tags, unlike the bold row, where the inner text stays.
        QTest::newRow("script and style dropped") << "a<script>alert(1)</script>b<style>p{}</style>c"
                                                  << "abc";
        QTest::newRow("source line ends are spaces") << "one\ntwo"
                                                     << "one two";
        // A less-than sign that no closing sign follows is ordinary text; skipping ahead in search
        // of one would lose the b.
        QTest::newRow("unclosed tag kept as text") << "a < b"
                                                   << "a < b";
        QTest::newRow("surrounding space trimmed") << "<div> x </div><br><br>"
                                                   << "x";
    }
    void fromHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(FieldText::fromHtml(html), text);
    }

    // The markup is literal text here and stays. The sound reference still goes, so both
    // conversions share that rule.
    void fromPlainKeepsMarkup()
    {
        QCOMPARE(FieldText::fromPlain(u"<b>x</b>[sound:a.mp3]"), QStringLiteral("<b>x</b>"));
    }

    // The messages use the protobuf wire format. A key byte is the field number times 8 plus the
    // wire type, so 0x08 is field 1 as a varint and 0x12 is field 2 with a length.
    void meta_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("version"); // -1: none
        QTest::newRow("version 3") << QByteArray("\x08\x03", 2) << 3;
        QTest::newRow("version 2") << QByteArray("\x08\x02", 2) << 2;
        // Field 2 announces two bytes, xy, which must be stepped over by that length or they would
        // be read as keys; then 08 03 gives the version.
        QTest::newRow("other fields stepped over") << QByteArray("\x12\x02xy\x08\x03\x18\x01", 8) << 3;
        // A varint carries seven bits a byte, lowest first, and the high bit says that more
        // follow: 0x81 gives 1 and 0x01 gives 128, together 129.
        QTest::newRow("long varint") << QByteArray("\x08\x81\x01", 3) << 129;
        QTest::newRow("empty") << QByteArray() << -1;
        // 0x81 promises another byte that is not there; the 1 read so far must not pass for a
        // version.
        QTest::newRow("cut varint") << QByteArray("\x08\x81", 2) << -1;
        QTest::newRow("length past the end") << QByteArray("\x12\x7f", 2) << -1;
        QTest::newRow("bad wire type") << QByteArray("\x0f", 1) << -1;
    }
    void meta()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, version);
        const std::optional<quint64> read = PackageMeta::version(message);
        QCOMPARE(read ? static_cast<int>(*read) : -1, version);
    }

    // Without a columns header the fields are named by their column numbers, counted from 1.
    // Without a deck column the deck takes the file's base name, "words" for /x/words.txt.
    void csvHeaders_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("fieldNames");
        QTest::addColumn<QStringList>("firstNote");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<bool>("html");
        QTest::newRow("separator by name, columns named")
            << QByteArray("#separator:Semicolon\n#columns:Front;Back\nhund;dog\n") << QStringList { "Front", "Back" }
            << QStringList { "hund", "dog" } << "words" << false;
        QTest::newRow("tab separator, html")
            << QByteArray("#separator:tab\n#html:true\n<b>a</b>\tb\n") << QStringList { "1", "2" }
            << QStringList { "<b>a</b>", "b" } << "words" << true;
        // Columns 1 and 4 are taken out as deck and tags; the fields left keep the file's numbers
        // 2 and 3 and are not counted anew.
        QTest::newRow("deck and tags columns are no fields")
            << QByteArray("#separator:Comma\n#deck column:1\n#tags column:4\nGerman,Hund,dog,animal\n")
            << QStringList { "2", "3" } << QStringList { "Hund", "dog" } << "German" << false;
        QTest::newRow("quoted fields") << QByteArray("#separator:Comma\n\"a, b\",\"say \"\"hi\"\"\"\n")
                                       << QStringList { "1", "2" } << QStringList { "a, b", "say \"hi\"" } << "words"
                                       << false;
        QTest::newRow("pipe and byte-order mark")
            << QByteArray("\xEF\xBB\xBF#separator:Pipe\nx|y\n") << QStringList { "1", "2" } << QStringList { "x", "y" }
            << "words" << false;
        QTest::newRow("a literal separator character") << QByteArray("#separator:/\nx/y\n") << QStringList { "1", "2" }
                                                       << QStringList { "x", "y" } << "words" << false;
    }
    void csvHeaders()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, fieldNames);
        QFETCH(QStringList, firstNote);
        QFETCH(QString, deck);
        QFETCH(bool, html);
        Collection collection;
        QCOMPARE(TextFileReader::read(file, QStringLiteral("/x/words.txt"), collection), ImportError::None);
        // A failed QCOMPARE returns from the slot, so this check also guards the access to
        // types[0] below.
        QCOMPARE(collection.types.size(), 1);
        QCOMPARE(collection.types[0].fields, fieldNames);
        QCOMPARE(collection.types[0].html, html);
        QCOMPARE(collection.notes.at(0).fields, firstNote);
        QCOMPARE(collection.notes.at(0).deck, deck);
    }

    // A file without header lines is a deck of the program's own columns, kept in their places.
    void plainFileKeepsDeckColumns()
    {
        Collection collection;
        QCOMPARE(TextFileReader::read("T\tS\t犬\tdog\tmemo\n", QStringLiteral("d.txt"), collection), ImportError::None);
        // The sources hold one list per deck column with the indexes of the note fields that fill
        // it. Here they run straight across, while in defaultMapping() column 0 takes the deck's
        // name.
        const FieldMapping mapping = FieldMapping::defaultFor(collection.types[0]);
        QCOMPARE(mapping.sources[0], QList<int> { 0 });
        QCOMPARE(mapping.sources[2], QList<int> { 2 });
        QCOMPARE(mapping.sources[4], QList<int> { 4 });
    }

    void textFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ImportError>("error");
        QTest::newRow("only header lines") << QByteArray("#separator:Comma\n#html:false\n") << ImportError::Empty;
        // The length is given because the first byte is zero; without it QByteArray would end
        // there and the row would test an empty file.
        QTest::newRow("binary bytes") << QByteArray("\x00\x01\x02\xff\xfe", 5) << ImportError::NotText;
    }
    void textFileRefusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(ImportError, error);
        Collection collection;
        QCOMPARE(TextFileReader::read(file, QStringLiteral("d.txt"), collection), error);
    }

    // Deck columns 2 and 3 take the first two fields, column 4 gathers the remaining ones in
    // order, and column 1 stays empty.
    void defaultMapping()
    {
        NoteType type { 1, QStringLiteral("Basic"), { "Front", "Back", "Extra", "Notes" }, true, false };
        const FieldMapping mapping = FieldMapping::defaultFor(type);
        QCOMPARE(mapping.sources[0], QList<int> { FieldMapping::DeckName });
        QCOMPARE(mapping.sources[1], QList<int> {});
        QCOMPARE(mapping.sources[2], QList<int> { 0 });
        QCOMPARE(mapping.sources[3], QList<int> { 1 });
        QCOMPARE(mapping.sources[4], (QList<int> { 2, 3 }));
        QCOMPARE(FieldMapping::fromText(mapping.toText(), type), mapping);
        // Five parts as wanted, but the last names field 9 while this type has fields 0 to 3, so
        // the whole text is refused.
        QVERIFY(!FieldMapping::fromText(QStringLiteral("-1;;0;1;9"), type));
        QVERIFY(!FieldMapping::fromText(QStringLiteral("nonsense"), type));
    }
};

QTEST_GUILESS_MAIN(TestFieldText)
#include "test_field_text.moc"
