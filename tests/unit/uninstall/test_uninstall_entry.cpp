// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UninstallEntry.h"

#include <QTest>

using namespace cardeon::uninstall;

// Reading the program folder out of the uninstall entry's text.
class TestUninstallEntry : public QObject
{
    Q_OBJECT
private slots:
    void programFolder_data();
    void programFolder();
    void recordedFiles_data();
    void recordedFiles();
};

void TestUninstallEntry::programFolder_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("folder");

    // 305 bytes in all: five for "/opt/" and 300 for the name.
    const QByteArray longFolder = "/opt/" + QByteArray(300, 'x');
    QTest::newRow("as written by the install step")
        << QByteArray("# comment\n[cardeon]\nUninstallDir=/opt/cardeon\n") << QStringLiteral("/opt/cardeon");
    QTest::newRow("no final line feed") << QByteArray("UninstallDir=/opt/cardeon") << QStringLiteral("/opt/cardeon");
    QTest::newRow("Windows line ends") << QByteArray("UninstallDir=/opt/cardeon\r\n") << QStringLiteral("/opt/cardeon");
    // The value is all that follows the first equals sign, up to the line end. The second equals
    // sign, the quotes and the final space belong to the folder name.
    QTest::newRow("spaces, quotes and = kept")
        << QByteArray("UninstallDir=/opt/my \"dir\"=1 \n") << QStringLiteral("/opt/my \"dir\"=1 ");
    QTest::newRow("UTF-8 name") << QByteArray("UninstallDir=/home/太郎/cardeon\n")
                                << QStringLiteral("/home/太郎/cardeon");
    QTest::newRow("longer than any fixed buffer")
        << QByteArray("UninstallDir=" + longFolder + "\n") << QString::fromLatin1(longFolder);
    QTest::newRow("last line counts") << QByteArray("UninstallDir=/a\nUninstallDir=/b\n") << QStringLiteral("/b");
    // QString() stands for "no folder"; an empty string compares equal to it.
    QTest::newRow("no such line") << QByteArray("[cardeon]\nOther=/opt\n") << QString();
    QTest::newRow("key must start the line") << QByteArray(" UninstallDir=/opt\n#UninstallDir=/x\n") << QString();
    // The equals sign must follow the key directly, or the "s" here would slip through.
    QTest::newRow("other key with the same start") << QByteArray("UninstallDirs=/opt\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    // The reader passes no judgement on the value; turning down a relative folder is left to the
    // uninstaller, as its unusableEntry() test shows.
    QTest::newRow("relative value read as written")
        << QByteArray("UninstallDir=cardeon\n") << QStringLiteral("cardeon");
}

void TestUninstallEntry::programFolder()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, folder);
    QCOMPARE(UninstallEntry::programFolderOf(text), folder);
}

void TestUninstallEntry::recordedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<RecordedFile>>("files");
    // A SHA-256 has 256 bits, which makes 64 hex digits of four bits each.
    const QByteArray hash(64, 'a');
    // The name starts after the one space behind the hash, so "read me.txt" keeps its own space,
    // and the carriage return at the end is dropped.
    QTest::newRow("as written by the install step")
        << QByteArray("UninstallDir=/opt/c\nFile=" + hash + " cardeon\nFile=" + hash + " read me.txt\r\n")
        << QList<RecordedFile> { { "cardeon", hash }, { "read me.txt", hash } };
    // With 63 digits the line is passed over as a whole and gives no file with a shortened hash.
    QTest::newRow("a hash of another length")
        << QByteArray("File=" + hash.left(63) + " cardeon\n") << QList<RecordedFile>();
    // Hashes count in lower case, the form that toHex() writes.
    QTest::newRow("a hash in capitals") << QByteArray("File=" + hash.toUpper() + " cardeon\n") << QList<RecordedFile>();
    QTest::newRow("no name") << QByteArray("File=" + hash + " \n") << QList<RecordedFile>();
    QTest::newRow("an entry of an earlier version") << QByteArray("UninstallDir=/opt/c\n") << QList<RecordedFile>();
}

void TestUninstallEntry::recordedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<RecordedFile>, files);
    // The lists are compared element by element, so the files must come in the order of their
    // lines.
    QCOMPARE(UninstallEntry::recordedFilesOf(text), files);
}

QTEST_GUILESS_MAIN(TestUninstallEntry)
#include "test_uninstall_entry.moc"
