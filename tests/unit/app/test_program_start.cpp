// SPDX-License-Identifier: GPL-3.0-or-later

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The built program as a user starts it from a terminal.
class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs answers() once for each row added by the function of the same name ending in
    // _data, so the two names must stay paired.
    void answers_data();
    void answers();
};

void TestProgramStart::answers_data()
{
    // The values in each row follow the order of these columns. The last two are regular
    // expressions; an empty errors pattern leaves the error stream unchecked.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    // This run gets neither a display nor a platform name, so the program has to answer without a
    // window system.
    QTest::newRow("--version without any display")
        << QStringList { QStringLiteral("--version") } << false << 0
        << QStringLiteral("^cardeon [0-9]+\\.[0-9]+\\.[0-9]+\\n$") << QStringLiteral("^$");
    // (?s) lets the dot match line feeds, so --self-test may stand on a later line than the usage.
    QTest::newRow("--help without any display")
        << QStringList { QStringLiteral("--help") } << false << 0
        << QStringLiteral("(?s)^Usage: cardeon \\[options\\] \\[deck\\]\\n.*--self-test") << QStringLiteral("^$");
    QTest::newRow("unknown option: a message and exit code 2")
        << QStringList { QStringLiteral("--bogus") } << true << 2 << QStringLiteral("^$") << QStringLiteral("bogus");
    // The sample deck beside the built program begins with a page titled "Greetings".
    QTest::newRow("self-test shows the sample deck's first page")
        << QStringList { QStringLiteral("--self-test") } << true << 0
        << QStringLiteral("^page: 1/[1-9][0-9]*\\ntitle: Greetings\\n$") << QString();
    QTest::newRow("a deck named on the line is the one shown")
        << QStringList { QStringLiteral("--self-test"), QStringLiteral(CARDEON_TEST_DATA_DIR "/deck/crlf.csv") } << true
        << 0 << QStringLiteral("^page: 1/2\\ntitle: a\\n$") << QString();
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
    // Removed first and set again only for rows with a display, so the session that runs the tests
    // cannot change the result.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    if (withDisplay)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each start finds no settings: a deck opened by an earlier start is not the one it shows.
    const QTemporaryDir config;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CARDEON_PROGRAM), arguments);
    // False after 60 seconds, or without the full wait when the program could not be started.
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        program.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(err)));
    QVERIFY2(QRegularExpression(output).match(out).hasMatch(), qPrintable(out));
    if (!errors.isEmpty())
        QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
}

// The program under test is a separate process, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"
