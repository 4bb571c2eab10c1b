// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/DataFolders.h"
#include "shell/VersionText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::shell;

// Where the program finds what it ships, wherever it is installed, and how it names its version.
class TestDataFolders : public QObject
{
    Q_OBJECT
private slots:
    void foldersInOrder_data();
    void foldersInOrder();
    void find_data();
    void find();
    void productLine_data();
    void productLine();
};

void TestDataFolders::foldersInOrder_data()
{
    // The first column is the folder that holds the executable; the other two are the complete
    // search lists, in the order in which they are tried.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QStringList>("notices");
    // The share folder next to /usr/bin is already /usr/share/cardeon, so the system folder is not
    // listed again and there are two entries instead of three.
    QTest::newRow("package in /usr") << QStringLiteral("/usr/bin")
                                     << QStringList { QStringLiteral("/usr/bin"), QStringLiteral("/usr/share/cardeon") }
                                     << QStringList { QStringLiteral("/usr/bin"),
                                            QStringLiteral("/usr/share/doc/cardeon") };
    // The share folder is found from the program's parent: /tmp/x/usr/bin leads to
    // /tmp/x/usr/share/cardeon. The system folder differs from it and is added last.
    QTest::newRow("unpacked package") << QStringLiteral("/tmp/x/usr/bin")
                                      << QStringList { QStringLiteral("/tmp/x/usr/bin"),
                                             QStringLiteral("/tmp/x/usr/share/cardeon"),
                                             QStringLiteral("/usr/share/cardeon") }
                                      << QStringList { QStringLiteral("/tmp/x/usr/bin"),
                                             QStringLiteral("/tmp/x/usr/share/doc/cardeon"),
                                             QStringLiteral("/usr/share/doc/cardeon") };
    // The program's folder need not be called bin; the last part is dropped whatever its name, so
    // /home/a/cardeon leads to /home/a/share.
    QTest::newRow("per-user folder") << QStringLiteral("/home/a/cardeon")
                                     << QStringList { QStringLiteral("/home/a/cardeon"),
                                            QStringLiteral("/home/a/share/cardeon"),
                                            QStringLiteral("/usr/share/cardeon") }
                                     << QStringList { QStringLiteral("/home/a/cardeon"),
                                            QStringLiteral("/home/a/share/doc/cardeon"),
                                            QStringLiteral("/usr/share/doc/cardeon") };
}

void TestDataFolders::foldersInOrder()
{
    QFETCH(QString, program);
    QFETCH(QStringList, data);
    QFETCH(QStringList, notices);
    // The expected paths are compared as text, so they must come out without ".." parts, and the
    // folders need not exist on the machine that runs the test.
    QCOMPARE(DataFolders::data(program), data);
    QCOMPARE(DataFolders::notices(program), notices);
}

void TestDataFolders::find_data()
{
    QTest::addColumn<QStringList>("files"); // relative to a temporary prefix; a trailing / makes a folder
    QTest::addColumn<QString>("expected"); // relative to the prefix
    // Both files exist here, so the order of the list alone decides.
    QTest::newRow("beside the program wins")
        << QStringList { QStringLiteral("bin/data.csv"), QStringLiteral("share/cardeon/data.csv") }
        << QStringLiteral("bin/data.csv");
    QTest::newRow("shared folder when nothing is beside")
        << QStringList { QStringLiteral("share/cardeon/data.csv") } << QStringLiteral("share/cardeon/data.csv");
    // Existence is not enough for a match: a folder called data.csv comes first in the search and
    // must not end it.
    QTest::newRow("a folder of that name is passed over") << QStringList { QStringLiteral("bin/data.csv/"),
        QStringLiteral("share/cardeon/data.csv") } << QStringLiteral("share/cardeon/data.csv");
    // A failed search still yields a path, the one in the first folder, so the caller gets a file
    // name it can report or try to open.
    QTest::newRow("nowhere: named beside the program") << QStringList {} << QStringLiteral("bin/data.csv");
}

void TestDataFolders::find()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    // The folder and its contents are removed when this object goes out of scope, so each data row
    // starts from an empty prefix.
    QTemporaryDir prefix;
    QDir root(prefix.path());
    // The program's folder is made even for the row that lists no files.
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    for (const QString &file : files) {
        if (file.endsWith(QLatin1Char('/'))) {
            QVERIFY(root.mkpath(file));
            continue;
        }
        // Opening a file for writing does not create missing folders, so its parent has to exist
        // first.
        QVERIFY(root.mkpath(QFileInfo(file).path()));
        // The file stays empty, as only its presence matters to the search. It is closed at the
        // end of each round by its destructor.
        QFile made(root.filePath(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    // The system folder comes last; a prefix that holds the file never reaches it.
    const QStringList folders = DataFolders::data(root.filePath(QStringLiteral("bin")));
    // The first two entries are bin and share/cardeon under the prefix. Cutting off the third
    // keeps a copy installed on the test machine from being found in the row that expects no file.
    QCOMPARE(DataFolders::find(QStringLiteral("data.csv"), folders.mid(0, 2)), root.filePath(expected));
}

void TestDataFolders::productLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("line");
    // A third part of 0 is left out, so 2.0.0 becomes 2.0, but a zero in the second part stays.
    QTest::newRow("first release") << QStringLiteral("2.0.0") << QStringLiteral("cardeon ver 2.0");
    QTest::newRow("minor release") << QStringLiteral("2.1.0") << QStringLiteral("cardeon ver 2.1");
    QTest::newRow("fix release shows its patch level")
        << QStringLiteral("2.0.3") << QStringLiteral("cardeon ver 2.0.3");
    // The parts are numbers, not single characters: 10.12.0 loses just its last part and must not
    // be cut to a fixed length.
    QTest::newRow("two-digit parts") << QStringLiteral("10.12.0") << QStringLiteral("cardeon ver 10.12");
}

void TestDataFolders::productLine()
{
    QFETCH(QString, version);
    QFETCH(QString, line);
    // The version is parsed into numbers first, so the line is built from its parts and not from
    // the text in the table.
    QCOMPARE(VersionText::productLine(QVersionNumber::fromString(version)), line);
}

QTEST_GUILESS_MAIN(TestDataFolders)
#include "test_data_folders.moc"
