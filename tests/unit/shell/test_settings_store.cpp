// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsStore.h"
#include "support/BlockedFolder.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::shell;
using cardeon::test::BlockedFolder;
using cardeon::test::TestSettings;

namespace {

// A file that cannot be opened gives an empty array, so a missing copy fails the comparison with
// its expected content instead of needing a check of its own.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Nothing the user set is lost: not to a broken line in the file, not to a write that fails.
class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void damagedFileKeepsEveryReadableValue_data();
    void damagedFileKeepsEveryReadableValue();
    void damagedCopiesDoNotReplaceEachOther();
    void failedWriteKeepsEveryValueAndIsTriedAgain();
    void failedReplaceKeepsTheValue();
    void userStoreIsTheConfFileOfEarlierVersions();
};

void TestSettingsStore::damagedFileKeepsEveryReadableValue_data()
{
    QTest::addColumn<QByteArray>("content");
    // Four sound entries of three kinds: two numbers, a string and a byte block. The doubled
    // backslashes put \x5\0\0\0 into the file, which stands for the four bytes 5, 0, 0, 0.
    const QByteArray sound = "[General]\nNPEdit5=7\nVoiceSpeed1=180\nDataFile=/home/u/deck.csv\n"
                             "Settings=@ByteArray(\\x5\\0\\0\\0)\n";
    QTest::newRow("last line cut off") << sound + "NPEdi";
    // The broken line has no equals sign and stands before three sound ones, so reading must go on
    // after it and not stop there.
    QTest::newRow("line without a value in the middle")
        << QByteArray("[General]\nNPEdit5=7\nVoiceSpe\nVoiceSpeed1=180\nDataFile=/home/u/deck.csv\n"
                      "Settings=@ByteArray(\\x5\\0\\0\\0)\n");
    // The unclosed bracket must not start a new section or take the values of [General] with it.
    QTest::newRow("cut off inside a section name") << sound + "[Gen";
}

void TestSettingsStore::damagedFileKeepsEveryReadableValue()
{
    QFETCH(QByteArray, content);
    TestSettings settings;
    settings.rewrite(content);

    // The targets start with values that differ from the expected ones, so a read that reports
    // success without storing anything is caught by the comparisons.
    std::int32_t pause = 0;
    std::int32_t speed = 0;
    QString deck;
    std::array<std::uint8_t, 4> block {};
    QVERIFY(settings.store().readDword(QStringLiteral("NPEdit5"), pause));
    QVERIFY(settings.store().readDword(QStringLiteral("VoiceSpeed1"), speed));
    QVERIFY(settings.store().readString(QStringLiteral("DataFile"), deck));
    QVERIFY(settings.store().readBinary(QStringLiteral("Settings"), block));
    QCOMPARE(pause, 7);
    QCOMPARE(speed, 180);
    QCOMPARE(deck, QStringLiteral("/home/u/deck.csv"));
    QCOMPARE(int(block[0]), 5);

    // The damaged file is kept beside as it was, and the store's file is sound again.
    const QString copy = settings.path() + QStringLiteral(".damaged");
    QCOMPARE(settings.store().damagedCopy(), copy);
    // The copy is compared byte for byte and includes the broken line, so the user can still
    // recover by hand what could not be read.
    QCOMPARE(contentOf(copy), content);
    QVERIFY(!settings.store().hasUnsavedValues());
    // A second store on the same path sees just what is on disk. It finds no damage and makes no
    // new copy, which shows that the file itself was repaired and not merely the values in memory.
    const SettingsStore again(settings.path());
    QVERIFY(again.damagedCopy().isEmpty());
    QVERIFY(again.readDword(QStringLiteral("VoiceSpeed1"), speed));
    QCOMPARE(speed, 180);
}

void TestSettingsStore::damagedCopiesDoNotReplaceEachOther()
{
    TestSettings settings;
    // Each content ends in a line without an equals sign, so both count as damaged. The first copy
    // takes the name .damaged and the second moves on to .damaged.2, leaving the first as it was.
    settings.rewrite("[General]\nNPEdit5=1\nfirst");
    settings.rewrite("[General]\nNPEdit5=2\nsecond");
    QCOMPARE(contentOf(settings.path() + QStringLiteral(".damaged")), QByteArray("[General]\nNPEdit5=1\nfirst"));
    QCOMPARE(contentOf(settings.path() + QStringLiteral(".damaged.2")), QByteArray("[General]\nNPEdit5=2\nsecond"));
}

void TestSettingsStore::failedWriteKeepsEveryValueAndIsTriedAgain()
{
    TestSettings settings;
    SettingsStore &store = settings.store();
    QVERIFY(store.writeDword(QStringLiteral("VoiceSpeed1"), 180));
    QVERIFY(store.writeString(QStringLiteral("DataFile"), QStringLiteral("/home/u/deck.csv")));
    {
        // The folder stays blocked until this object is destroyed at the closing brace, so every
        // check that needs a failing write belongs inside the block.
        BlockedFolder blocked(QFileInfo(settings.path()).absolutePath());
        // The result reports the failed save, not a refused value: the reads below still find 9 in
        // memory.
        QVERIFY(!store.writeDword(QStringLiteral("NPEdit5"), 9));
        QVERIFY(store.hasUnsavedValues());
        QVERIFY(!store.save());
        std::int32_t pause = 0;
        QVERIFY(store.readDword(QStringLiteral("NPEdit5"), pause));
        QCOMPARE(pause, 9);
        // Two values from before and the one that failed to reach the disk; the failure drops none
        // of them.
        QCOMPARE(store.names().size(), 3);
    }
    // The folder is back: the next write saves what the failed one could not.
    QVERIFY(store.writeDword(QStringLiteral("VoiceSpeed2"), 150));
    QVERIFY(!store.hasUnsavedValues());
    // Read through a new store, so the values come from the file and not from the memory of the
    // first one.
    const SettingsStore again(settings.path());
    std::int32_t pause = 0;
    std::int32_t speed = 0;
    QString deck;
    QVERIFY(again.readDword(QStringLiteral("NPEdit5"), pause));
    QVERIFY(again.readDword(QStringLiteral("VoiceSpeed1"), speed));
    QVERIFY(again.readString(QStringLiteral("DataFile"), deck));
    QCOMPARE(pause, 9);
    QCOMPARE(speed, 180);
    QCOMPARE(deck, QStringLiteral("/home/u/deck.csv"));
    // A write that fails must not leave a half-written file, which this store would have treated
    // as damaged and copied.
    QVERIFY(again.damagedCopy().isEmpty());
}

void TestSettingsStore::failedReplaceKeepsTheValue()
{
    // A file that cannot be replaced (a folder stands at its name) keeps the store from writing,
    // and the values written before stay in memory; nothing is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    // The store is created while the name is still free; the folder takes it afterwards, so the
    // obstacle is met on writing and not on loading.
    SettingsStore store(path);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cardeon.conf")));
    QVERIFY(!store.writeDword(QStringLiteral("NPEdit5"), 3));
    // The obstacle is still there, so the failed save did not clear the name by deleting what it
    // found.
    QVERIFY(QFileInfo(path).isDir());
    std::int32_t pause = 0;
    QVERIFY(store.readDword(QStringLiteral("NPEdit5"), pause));
    QCOMPARE(pause, 3);
}

// A user who upgrades keeps every setting only if the program reads the same file as before.
void TestSettingsStore::userStoreIsTheConfFileOfEarlierVersions()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // This has to come before the store is created, because the path is looked up from the
    // environment. It also keeps the test away from the settings of the user who runs it.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString earlier = config.filePath(QStringLiteral("cardeon/cardeon.conf"));
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("cardeon")));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nWinWidth=700\n");
    // Closing writes the buffered text to disk; without it the store could read an empty file.
    file.close();

    // Without a path the store chooses the user's own file, the case this test is about; the other
    // tests name a file themselves.
    const SettingsStore store;
    QCOMPARE(store.fileName(), earlier);
    std::int32_t width = 0;
    QVERIFY(store.readDword(QStringLiteral("WinWidth"), width));
    // The name alone would match even if the file were never read, so a value from it is checked
    // as well.
    QCOMPARE(width, 700);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
