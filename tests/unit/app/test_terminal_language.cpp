// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Every message the built program prints on a terminal is in the interface language: the
// locale's, or the one chosen in the settings menu.
class TestTerminalLanguage : public QObject
{
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
};

namespace {

// What the settings file holds before the program starts: no file at all, steps 1 to 4 switched
// off, or the interface language set to English.
enum class Stored
{
    Nothing,
    EveryStepOff,
    EnglishChosen,
};

const QString english = QStringLiteral("en_US.UTF-8");
const QString japanese = QStringLiteral("ja_JP.UTF-8");

QString deck(const char *name) { return QStringLiteral(CARDEON_TEST_DATA_DIR "/") + QLatin1String(name); }

} // namespace

void TestTerminalLanguage::messages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // a pattern the output must match

    // Each case carries the expected text in both languages, so it makes two rows that differ only
    // in locale and message.
    struct Case
    {
        const char *name;
        QStringList arguments;
        bool withDisplay;
        Stored stored;
        int exitCode;
        const char *english;
        const char *japanese;
    };
    const QString three = deck("lessonexport/three-pages.csv");
    const QString out = QStringLiteral("out.wav");
    const QString exportLesson = QStringLiteral("--export-lesson");
    const QString deckOption = QStringLiteral("--deck");
    // The messages are regular expressions: a dot meant literally is escaped, and a leading ^ ties
    // the match to the start of the output. Exit code 0 is for help, 1 for an export that cannot
    // be carried out, and 2 for a command line that is wrong.
    const std::initializer_list<Case> cases {
        { "export into a folder that does not exist",
            { exportLesson, QStringLiteral("/nonexistent/x.wav"), QStringLiteral("--pages"), QStringLiteral("1"),
                deckOption, three },
            false, Stored::Nothing, 1, "the folder \"/nonexistent\" does not exist",
            "フォルダー「/nonexistent」がない" },
        { "missing deck", { exportLesson, out, deckOption, QStringLiteral("/nonexistent/deck.csv") }, false,
            Stored::Nothing, 1, "/nonexistent/deck\\.csv does not exist", "/nonexistent/deck\\.csv がありません" },
        { "six-field deck", { exportLesson, out, deckOption, deck("deck/sixth-field.csv") }, false, Stored::Nothing, 1,
            "Line 1: more than 5 fields", "1行目: 項目が5つを超えています" },
        { "empty deck", { exportLesson, out, deckOption, deck("deck/empty.csv") }, false, Stored::Nothing, 1,
            "There are no pages to export", "書き出すページがありません" },
        { "lesson with every step off", { exportLesson, out, deckOption, three }, false, Stored::EveryStepOff, 1,
            "Choose what the lesson reads aloud\\nunder Settings > Lesson", "読み上げの設定をしてください" },
        { "unknown option of an export", { exportLesson, out, QStringLiteral("--bogus") }, false, Stored::Nothing, 2,
            "Unknown option 'bogus'.*\\n.*cardeon --help", "'bogus' は未知のオプションです.*\\n.*cardeon --help" },
        { "order that is neither page nor random",
            { exportLesson, out, QStringLiteral("--order"), QStringLiteral("x") }, false, Stored::Nothing, 2,
            "--order takes page or random", "--order に指定できるのは page か random" },
        { "no repeats", { exportLesson, out, QStringLiteral("--repeat"), QStringLiteral("0") }, false, Stored::Nothing,
            2, "--repeat takes a whole number", "--repeat に指定できるのは 1 以上の整数" },
        { "export option without an export", { deckOption, three }, false, Stored::Nothing, 2,
            "--deck works only with --export-lesson", "--deck は --export-lesson と一緒にだけ使えます" },
        { "help", { QStringLiteral("--help") }, false, Stored::Nothing, 0,
            "^Usage: cardeon \\[options\\] \\[deck\\]\\n.*\\n\\nOptions:\\n.*Displays help",
            "^使い方: cardeon \\[オプション\\] \\[deck\\]\\n.*\\n\\nオプション:\\n.*このヘルプを表示します" },
        { "two decks for the window", { three, three }, true, Stored::Nothing, 2, "One deck at a time",
            "開けるデッキは一度に一つです" },
        { "unknown option for the window", { QStringLiteral("--bogus") }, true, Stored::Nothing, 2,
            "Unknown option 'bogus'", "'bogus' は未知のオプションです" },
    };
    for (const Case &c : cases) {
        for (const QString &locale : { english, japanese }) {
            // The locale is part of the row name, as in "help, ja_JP.UTF-8", so each row can be
            // told apart and run alone.
            QTest::addRow("%s, %s", c.name, qPrintable(locale))
                << c.arguments << c.withDisplay << c.stored << locale << c.exitCode
                << QString::fromUtf8(locale == english ? c.english : c.japanese);
        }
    }
    // The chosen language must outrank the locale, so this row expects the English text under a
    // Japanese locale.
    QTest::newRow("English chosen in the settings menu, Japanese locale")
        << QStringList { exportLesson, out, deckOption, deck("deck/empty.csv") } << false << Stored::EnglishChosen
        << japanese << 1 << QStringLiteral("There are no pages to export");
}

void TestTerminalLanguage::messages()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withDisplay);
    QFETCH(Stored, stored);
    QFETCH(QString, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG, so values inherited from the
    // shell would override the locale under test. The display variables go too, so that a row gets
    // a display only if it asks for one.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        environment.remove(QString::fromLatin1(name));
    // The offscreen platform lets the window cases start without a real screen.
    if (withDisplay)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANG"), locale);
    const QString config = dir.filePath(QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    if (stored != Stored::Nothing) {
        // The destructor at the end of this block writes the file, so the settings are on disk
        // before the program starts.
        QSettings settings(config + QStringLiteral("/cardeon/cardeon.conf"), QSettings::IniFormat);
        if (stored == Stored::EnglishChosen)
            settings.setValue(QStringLiteral("InterfaceLanguage"), 2);
        // The condition also tests stored, so the loop runs only for EveryStepOff, where it writes
        // NPCheck1 to NPCheck4.
        for (int step = 1; stored == Stored::EveryStepOff && step <= 4; ++step)
            settings.setValue(QStringLiteral("NPCheck%1").arg(step), 0);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    // The relative out.wav of the cases would land here and vanish with the temporary folder.
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(CARDEON_PROGRAM), arguments);
    // Fails when the program cannot start as well as when it runs longer than 60 seconds.
    QVERIFY(program.waitForFinished(60000));
    // Both streams are joined, so a case need not say which one its message goes to.
    const QString output
        = QString::fromUtf8(program.readAllStandardOutput()) + QString::fromUtf8(program.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        program.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(output)));
    // The option lets .* run across line breaks, which the help pattern needs to get from the
    // usage line to the options.
    QVERIFY2(QRegularExpression(message, QRegularExpression::DotMatchesEverythingOption).match(output).hasMatch(),
        qPrintable(output));
    // Japanese letters are in the Japanese interface's messages and in no English one.
    const bool inJapanese
        = message.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
    // Looks at the whole output, not just the expected part: an English row fails if any other
    // line is still in Japanese. The ranges cover hiragana with katakana, and the common
    // ideographs.
    const bool hasJapanese
        = output.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
    QVERIFY2(hasJapanese == inJapanese, qPrintable(output));
}

QTEST_GUILESS_MAIN(TestTerminalLanguage)
#include "test_terminal_language.moc"
