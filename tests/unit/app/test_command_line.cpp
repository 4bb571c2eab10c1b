// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "language/InterfaceTranslators.h"

#include <QRegularExpression>
#include <QTest>

using cardeon::app::CommandLine;
using Action = CommandLine::Action;
using Unknown = CommandLine::UnknownOptions;

// What the program does for the options on its command line, before and after Qt takes its own.
class TestCommandLine : public QObject
{
    Q_OBJECT
    // The answers are read in the English interface.
    cardeon::language::InterfaceTranslators m_translators { QStringLiteral("cardeon"), QString() };
private slots:
    // Answers are compared as English text further down, such as "One deck at a time". If the
    // switch to English fails here, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(m_translators.use(cardeon::language::InterfaceLanguage::English)); }
    void actions_data();
    void actions();
    void versionLineNamesProgramAndVersion();
    void helpNamesEveryOption();
    void exportValues_data();
    void exportValues();
};

// Feeds actions(), which runs once for each row. Every row gives the arguments, what to do with
// options the parser doesn't know, and the four results expected. A row streams its values in the
// order the columns are declared, and actions() fetches them by name and type, so a changed column
// means changing both functions and every row.
void TestCommandLine::actions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Unknown>("unknown");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("selfTest");
    // A piece of text the answer must contain. Left empty, it demands an empty answer rather than
    // accepting any.
    QTest::addColumn<QString>("answerHolds");
    QTest::addColumn<QString>("deckFile");

    // Puts the program's name first, where a real command line has it: line({ "-v" }) gives {
    // "cardeon", "-v" } and line({}) the name alone. The words are read as UTF-8 because one row
    // holds a Japanese file name.
    const auto line = [](std::initializer_list<const char *> words) {
        QStringList list { QStringLiteral("cardeon") };
        for (const char *word : words)
            list.append(QString::fromUtf8(word));
        return list;
    };
    QTest::newRow("nothing: the program starts")
        << line({}) << Unknown::Refuse << Action::Run << false << QString() << QString();
    QTest::newRow("--version") << line({ "--version" }) << Unknown::Refuse << Action::ShowVersion << false
                               << QStringLiteral("cardeon ") << QString();
    QTest::newRow("-v") << line({ "-v" }) << Unknown::Refuse << Action::ShowVersion << false
                        << QStringLiteral("cardeon ") << QString();
    QTest::newRow("--help") << line({ "--help" }) << Unknown::Refuse << Action::ShowHelp << false
                            << QStringLiteral("--version") << QString();
    QTest::newRow("-h") << line({ "-h" }) << Unknown::Refuse << Action::ShowHelp << false << QStringLiteral("--version")
                        << QString();
    // The version line holds no "--help", so the expected text also tells which of the two answers
    // was given.
    QTest::newRow("help before version wins") << line({ "--help", "--version" }) << Unknown::Refuse << Action::ShowHelp
                                              << false << QStringLiteral("--help") << QString();
    QTest::newRow("--self-test") << line({ "--self-test" }) << Unknown::Refuse << Action::Run << true << QString()
                                 << QString();
    QTest::newRow("unknown option refused, named in the answer")
        << line({ "--bogus" }) << Unknown::Refuse << Action::Refuse << false << QStringLiteral("bogus") << QString();
    // The self-test flag stays true although the line is refused, so selfTest() alone doesn't mean
    // the program may run; action() decides that.
    QTest::newRow("unknown option beside --self-test refused")
        << line({ "--self-test", "--bogus" }) << Unknown::Refuse << Action::Refuse << true << QStringLiteral("bogus")
        << QString();
    // With Unknown::Ignore an option the parser doesn't know is passed over instead of refused,
    // and the word after it, "offscreen", must not turn up as the deck file.
    QTest::newRow("before the display: Qt's -platform is left to Qt")
        << line({ "-platform", "offscreen" }) << Unknown::Ignore << Action::Run << false << QString() << QString();
    QTest::newRow("before the display: version beside a Qt option")
        << line({ "-style", "fusion", "--version" }) << Unknown::Ignore << Action::ShowVersion << false
        << QStringLiteral("cardeon ") << QString();
    QTest::newRow("before the display: a lesson written to a file")
        << line({ "--export-lesson", "walk.opus", "--repeat", "2" }) << Unknown::Ignore << Action::ExportLesson << false
        << QString() << QString();
    // Overrides Unknown::Ignore: the same -platform that is passed over in a plain start is
    // refused once --export-lesson is there.
    QTest::newRow("an export opens no display: Qt's options are unknown to it")
        << line({ "--export-lesson", "walk.opus", "-platform", "offscreen" }) << Unknown::Ignore << Action::Refuse
        << false << QStringLiteral("Unknown option") << QString();
    QTest::newRow("before the display: the study written to a file")
        << line({ "--study-export", "study.csv" }) << Unknown::Ignore << Action::ExportStudy << false << QString()
        << QString();
    // The answer has to name the option that can't go with a deck, not just report a failure. The
    // other rows refusing a bad combination work the same way, each naming the option involved or
    // the one to use.
    QTest::newRow("the study export takes no deck")
        << line({ "--study-export", "study.csv", "deck.csv" }) << Unknown::Refuse << Action::Refuse << false
        << QStringLiteral("--study-export") << QString();
    QTest::newRow("before the display: a package imported")
        << line({ "--import", "words.apkg", "--out", "words.csv" }) << Unknown::Ignore << Action::Import << false
        << QString() << QString();
    QTest::newRow("the import takes its deck with --out, not as a bare name")
        << line({ "--import", "words.apkg", "deck.csv" }) << Unknown::Refuse << Action::Refuse << false
        << QStringLiteral("--out") << QString();
    QTest::newRow("--out without --import refused")
        << line({ "--out", "deck.csv" }) << Unknown::Refuse << Action::Refuse << false << QStringLiteral("--import")
        << QString();
    QTest::newRow("export options without an export refused")
        << line({ "--deck", "deck.csv" }) << Unknown::Refuse << Action::Refuse << false
        << QStringLiteral("--export-lesson") << QString();
    // The path must come back unchanged, with its folders and its characters outside ASCII.
    QTest::newRow("a deck file opens") << line({ "/home/me/単語.csv" }) << Unknown::Refuse << Action::Run << false
                                       << QString() << QStringLiteral("/home/me/単語.csv");
    QTest::newRow("a deck file beside --self-test") << line({ "--self-test", "deck.txt" }) << Unknown::Refuse
                                                    << Action::Run << true << QString() << QStringLiteral("deck.txt");
    // A refused line reports no deck at all, neither the first name nor the second.
    QTest::newRow("two deck files refused") << line({ "a.csv", "b.csv" }) << Unknown::Refuse << Action::Refuse << false
                                            << QStringLiteral("One deck at a time") << QString();
    QTest::newRow("an export takes its deck with --deck, not as a bare name")
        << line({ "--export-lesson", "walk.opus", "deck.csv" }) << Unknown::Refuse << Action::Refuse << false
        << QStringLiteral("--deck") << QString();
    // Same shape as a bare deck name, but "fusion" follows an option unknown to the parser, so
    // deckFile() stays empty.
    QTest::newRow("before the display: a Qt option's value is no deck")
        << line({ "-style", "fusion" }) << Unknown::Ignore << Action::Run << false << QString() << QString();
}

void TestCommandLine::actions()
{
    QFETCH(QStringList, arguments);
    QFETCH(Unknown, unknown);
    QFETCH(Action, action);
    QFETCH(bool, selfTest);
    QFETCH(QString, answerHolds);
    QFETCH(QString, deckFile);

    const CommandLine line = CommandLine::parse(arguments, unknown);
    QCOMPARE(line.action(), action);
    QCOMPARE(line.selfTest(), selfTest);
    // An error text appearing where none is expected fails the row too. When the expected piece is
    // missing, the whole answer is printed with the failure.
    if (answerHolds.isEmpty())
        QCOMPARE(line.answer(), QString());
    else
        QVERIFY2(line.answer().contains(answerHolds), qPrintable(line.answer()));
    QCOMPARE(line.deckFile(), deckFile);
}

// Checks the form and not the number, so a new release doesn't break it: "cardeon 1.2.3" with a
// line break at the end would pass.
void TestCommandLine::versionLineNamesProgramAndVersion()
{
    const QString answer = CommandLine::parse({ QStringLiteral("cardeon"), QStringLiteral("--version") }).answer();
    QVERIFY2(QRegularExpression(QStringLiteral("^cardeon [0-9]+\\.[0-9]+\\.[0-9]+\\n$")).match(answer).hasMatch(),
        qPrintable(answer));
}

void TestCommandLine::helpNamesEveryOption()
{
    const QString help = CommandLine::parse({ QStringLiteral("cardeon"), QStringLiteral("--help") }).answer();
    QVERIFY2(help.startsWith(QStringLiteral("Usage: ")), qPrintable(help));
    // The option itself serves as the failure message, which shows at once which one the help
    // lacks.
    for (const char *option : { "--help", "--version", "--self-test", "--export-lesson", "--deck", "--order", "--pages",
             "--repeat", "--format" })
        QVERIFY2(help.contains(QString::fromLatin1(option)), option);
}

// The first word of each row is the value of --export-lesson, since exportValues() puts the
// program's name and that option in front.
void TestCommandLine::exportValues_data()
{
    QTest::addColumn<QStringList>("options"); // after --export-lesson
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("pages"); // 0: the whole deck
    QTest::addColumn<int>("repeats");
    QTest::newRow("defaults: Ogg Opus, its ending added") << QStringList { QStringLiteral("walk") } << "walk.opus"
                                                          << "opus" << false << 0 << 1;
    // The ending is recognised whatever its case: the target keeps "walk.MP3" as typed, while the
    // format's key is "mp3".
    QTest::newRow("format from the ending") << QStringList { QStringLiteral("walk.MP3") } << "walk.MP3"
                                            << "mp3" << false << 0 << 1;
    // With the format named, the target stays "walk.audio"; no ".wav" is added or put in place of
    // the ending.
    QTest::newRow("format named wins over an ending that is no format")
        << QStringList { QStringLiteral("walk.audio"), QStringLiteral("--format"), QStringLiteral("wav") }
        << "walk.audio"
        << "wav" << false << 0 << 1;
    // Sets every value away from its default, so an option that was read but not stored would
    // show.
    QTest::newRow("order, pages and repeats") << QStringList { QStringLiteral("walk.flac"), QStringLiteral("--order"),
        QStringLiteral("random"), QStringLiteral("--pages"), QStringLiteral("20"), QStringLiteral("--repeat"),
        QStringLiteral("3") } << "walk.flac"
                                              << "flac" << true << 20 << 3;
}

void TestCommandLine::exportValues()
{
    QFETCH(QStringList, options);
    QFETCH(QString, target);
    QFETCH(QString, format);
    QFETCH(bool, random);
    QFETCH(int, pages);
    QFETCH(int, repeats);
    const CommandLine line
        = CommandLine::parse(QStringList { QStringLiteral("cardeon"), QStringLiteral("--export-lesson") } + options);
    // QCOMPARE leaves the function when it fails, so the export's values are read only after the
    // line was accepted as an export.
    QCOMPARE(line.action(), Action::ExportLesson);
    const CommandLine::LessonExport &values = line.lessonExport();
    QCOMPARE(values.target, target);
    QCOMPARE(cardeon::lessonexport::soundFormatKey(values.format), format);
    QCOMPARE(values.order == cardeon::lesson::LessonOrder::Random, random);
    // An absent page count is compared as 0, so this check can't tell it from a count of 0 that
    // was really stored.
    QCOMPARE(values.pages.value_or(0), pages);
    QCOMPARE(values.repeats, repeats);
}

// Runs with a QCoreApplication only, so the tests need no display. The lines parsed are the lists
// built above, never the test program's own arguments.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
