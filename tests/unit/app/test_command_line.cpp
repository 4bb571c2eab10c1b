// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QRegularExpression>
#include <QTest>

using cardeon::app::CommandLine;
using Action = CommandLine::Action;
using Unknown = CommandLine::UnknownOptions;

// What the program does for the options on its command line, before and after Qt takes its own.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void actions_data();
    void actions();
    void versionLineNamesProgramAndVersion();
    void helpNamesEveryOption();
};

void TestCommandLine::actions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Unknown>("unknown");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("selfTest");
    QTest::addColumn<QString>("answerHolds");

    const auto line = [](std::initializer_list<const char *> words) {
        QStringList list { QStringLiteral("cardeon") };
        for (const char *word : words)
            list.append(QString::fromUtf8(word));
        return list;
    };
    QTest::newRow("nothing: the program starts") << line({}) << Unknown::Refuse << Action::Run << false << QString();
    QTest::newRow("--version") << line({ "--version" }) << Unknown::Refuse << Action::ShowVersion << false
                               << QStringLiteral("cardeon ");
    QTest::newRow("-v") << line({ "-v" }) << Unknown::Refuse << Action::ShowVersion << false
                        << QStringLiteral("cardeon ");
    QTest::newRow("--help") << line({ "--help" }) << Unknown::Refuse << Action::ShowHelp << false
                            << QStringLiteral("--version");
    QTest::newRow("-h") << line({ "-h" }) << Unknown::Refuse << Action::ShowHelp << false
                        << QStringLiteral("--version");
    QTest::newRow("help before version wins")
        << line({ "--help", "--version" }) << Unknown::Refuse << Action::ShowHelp << false << QStringLiteral("--help");
    QTest::newRow("--self-test") << line({ "--self-test" }) << Unknown::Refuse << Action::Run << true << QString();
    QTest::newRow("unknown option refused, named in the answer")
        << line({ "--bogus" }) << Unknown::Refuse << Action::Refuse << false << QStringLiteral("bogus");
    QTest::newRow("unknown option beside --self-test refused")
        << line({ "--self-test", "--bogus" }) << Unknown::Refuse << Action::Refuse << true << QStringLiteral("bogus");
    QTest::newRow("before the display: Qt's -platform is left to Qt")
        << line({ "-platform", "offscreen" }) << Unknown::Ignore << Action::Run << false << QString();
    QTest::newRow("before the display: version beside a Qt option")
        << line({ "-style", "fusion", "--version" }) << Unknown::Ignore << Action::ShowVersion << false
        << QStringLiteral("cardeon ");
}

void TestCommandLine::actions()
{
    QFETCH(QStringList, arguments);
    QFETCH(Unknown, unknown);
    QFETCH(Action, action);
    QFETCH(bool, selfTest);
    QFETCH(QString, answerHolds);

    const CommandLine line = CommandLine::parse(arguments, unknown);
    QCOMPARE(line.action(), action);
    QCOMPARE(line.selfTest(), selfTest);
    if (answerHolds.isEmpty())
        QCOMPARE(line.answer(), QString());
    else
        QVERIFY2(line.answer().contains(answerHolds), qPrintable(line.answer()));
}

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
    for (const char *option : { "--help", "--version", "--self-test" })
        QVERIFY2(help.contains(QString::fromLatin1(option)), option);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
