// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>

// The built program as a user starts it from a terminal.
class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void deckWhoseNameIsNotUtf8Opens();
};

void TestProgramStart::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    // True gives the program Qt's offscreen platform, which draws into memory, so that a window
    // can open on a machine without a screen.
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<int>("exitCode");
    // Searched for in standard output. The patterns that end in $ fix the whole text, so an extra
    // line fails the row.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    QTest::newRow("--version without any display")
        << QStringList { QStringLiteral("--version") } << false << 0
        << QStringLiteral("^cardeon [0-9]+\\.[0-9]+\\.[0-9]+\\n$") << QStringLiteral("^$");
    // With (?s) a dot also matches line breaks, so --self-test may stand on a later line of the
    // help text.
    QTest::newRow("--help without any display")
        << QStringList { QStringLiteral("--help") } << false << 0
        << QStringLiteral("(?s)^Usage: cardeon \\[options\\] \\[deck\\]\\n.*--self-test") << QStringLiteral("^$");
    QTest::newRow("unknown option: a message and exit code 2")
        << QStringList { QStringLiteral("--bogus") } << true << 2 << QStringLiteral("^$") << QStringLiteral("bogus");
    // The sample deck beside the built program begins with a page titled "Greetings".
    QTest::newRow("self-test shows the sample deck's first page")
        << QStringList { QStringLiteral("--self-test") } << true << 0
        << QStringLiteral("^page: 1/[1-9][0-9]*\\ntitle: Greetings\\n$") << QString();
    // The title is the first field of the deck's first row, and 1/2 says that the first of two
    // pages is shown.
    QTest::newRow("a deck named on the line is the one shown")
        << QStringList { QStringLiteral("--self-test"), QStringLiteral(CARDEON_TEST_DATA_DIR "/deck/crlf.csv") } << true
        << 0 << QStringLiteral("^page: 1/2\\ntitle: a\\n$") << QString();
    // Qt takes -platform and its value off the command line when the application object is made;
    // the program must not reject them as unknown options.
    QTest::newRow("Qt's own option is taken by Qt")
        << QStringList { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--self-test") }
        << true << 0 << QStringLiteral("^page: 1/") << QString();
}

void TestProgramStart::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withDisplay);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    // The variables were removed just above, so rows without a display get no platform from the
    // tester's environment either.
    if (withDisplay)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each start finds no settings: a deck opened by an earlier start is not the one it shows.
    const QTemporaryDir config;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CARDEON_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        program.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(err)));
    QVERIFY2(QRegularExpression(output).match(out).hasMatch(), qPrintable(out));
    // A row without a pattern leaves standard error unchecked, so messages there do not fail it.
    if (!errors.isEmpty())
        QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
}

// A deck named in another encoding than UTF-8 (Shift-JIS, from an old archive) opens by the
// bytes of its name as the shell passes them, and again at the next start.
void TestProgramStart::deckWhoseNameIsNotUtf8Opens()
{
    const QTemporaryDir dir;
    // 単語.csv in Shift-JIS.
    const QByteArray name = QFile::encodeName(dir.path()) + "/\x92\x50\x8C\xEA.csv";
    QFile deck;
    // Opened by its bytes through the system call, since a QString cannot carry this name. O_EXCL
    // makes it fail if the file already exists.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(descriptor >= 0);
    // AutoCloseHandle hands the descriptor over to the QFile, so close() below writes out the
    // buffer and closes the descriptor too.
    QVERIFY(deck.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    QVERIFY(deck.write("Shift-JIS name,x\nsecond,y\n") > 0);
    deck.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // The shell's printf turns the octal escapes into the bytes of the name: \222 is 0x92, P is
    // 0x50, \214 is 0x8C and \352 is 0xEA. $0 is the program and $1 the folder, and exec puts the
    // program in the shell's place, so the exit code read below is its own.
    QProcess program;
    program.setProcessEnvironment(environment);
    // The shell makes the name's bytes; a QString cannot hold them.
    program.start(QStringLiteral("sh"),
        { QStringLiteral("-c"),
            QStringLiteral("exec \"$0\" --self-test \"$(printf '%s/\\222P\\214\\352.csv' \"$1\")\""),
            QStringLiteral(CARDEON_PROGRAM), dir.path() });
    QVERIFY(program.waitForFinished(60000));
    // Started with no deck on its line but with the same config folder, so it can show this deck
    // just by having kept the name's bytes from the first start.
    QProcess next;
    next.setProcessEnvironment(environment);
    next.start(QStringLiteral(CARDEON_PROGRAM), { QStringLiteral("--self-test") });
    QVERIFY(next.waitForFinished(60000));
    // Nor can the temporary folder remove it.
    ::unlink(name.constData());
    // The outputs are compared after the file is removed, because a failed comparison leaves the
    // function at once and would skip the removal.
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), QStringLiteral("page: 1/2\ntitle: Shift-JIS name\n"));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(next.readAllStandardOutput()), QStringLiteral("page: 1/2\ntitle: Shift-JIS name\n"));
}

// The test needs no display of its own; just the programs it starts use a Qt platform.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"
