// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsStore.h"
#include "support/BlockedFolder.h"
#include "support/TestSettings.h"

#include "support/SpawnedProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstring>

#include <unistd.h>

using namespace cardeon::shell;
using cardeon::test::BlockedFolder;
using cardeon::test::TestSettings;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// expected content fails in both cases instead of stopping the test.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly cuts an existing file to nothing first. A partial write counts as a
// failure, because the number of bytes written is compared with the size asked for.
bool writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The result of readDword() is left aside on purpose: for a name without a value the start value
// -12345 comes back, and no test writes that number. writesThroughLinks() uses this to tell "not
// there" from a real value.
std::int32_t dwordOf(const SettingsStore &store, const char *name)
{
    std::int32_t value = -12345;
    store.readDword(QString::fromLatin1(name), value);
    return value;
}

// Keeps the variable as it was and puts it back at the end.
class ScopedVariable
{
public:
    // The old state is taken in the initialisers, which run before qputenv() in the body changes
    // it. m_had is kept separately because qgetenv() gives an empty array both for an unset
    // variable and for an empty one.
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // A variable that was not set before is removed again and not left empty, since programs may
    // treat the two differently.
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would put the old value back a second time, possibly after someone else has changed
    // the variable.
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// A pid that no process has: one of a process that has ended.
qint64 pidOfEndedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished();
    return ended.processId() > 0 ? ended.processId() : 999999;
}

// A lock file as a holder that was killed leaves it.
bool writeLockOfEndedHolder(const QString &path)
{
    // QLockFile writes the pid, the application name and the host name on a line each. The host
    // must be this machine, as QLockFile looks a pid up only for a lock taken on the same host.
    // Giving all three texts in one arg() call keeps a % in a name from being taken for a place
    // marker.
    return writeBytes(path,
        QStringLiteral("%1\n%2\n%3\n")
            .arg(QString::number(pidOfEndedProcess()), QCoreApplication::applicationName(), QSysInfo::machineHostName())
            .toUtf8());
}

// Given to a store as its delay before saving. An hour never passes during a test, so nothing
// reaches the disk by the timer.
constexpr std::chrono::hours untilSaved { 1 };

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
    void readsInPlaceWhateverTheTemporaryFolder_data();
    void readsInPlaceWhateverTheTemporaryFolder();
    void unreadableFileIsMovedAsideWhole();
    void twoStoresKeepEachOthersValues_data();
    void twoStoresKeepEachOthersValues();
    void writesThroughLinks_data();
    void writesThroughLinks();
    void refusesWhatItDoesNotKeep_data();
    void refusesWhatItDoesNotKeep();
    void dropsFromTheFileWhatItDoesNotKeep();
    void tooLargeFileIsKeptBesideAndItsValuesRead_data();
    void tooLargeFileIsKeptBesideAndItsValuesRead();
    void writesReachTheFileOnlyInTheWritersSave();
    void leftoversOfKilledSaves_data();
    void leftoversOfKilledSaves();
};

void TestSettingsStore::damagedFileKeepsEveryReadableValue_data()
{
    QTest::addColumn<QByteArray>("content");
    // The doubled backslashes put \x5\0\0\0 into the file as text, the way QSettings writes the
    // four bytes 5, 0, 0, 0. The rows add one kind of damage each to these four values.
    const QByteArray sound = "[General]\nNPEdit5=7\nVoiceSpeed1=180\nDataFile=/home/u/deck.csv\n"
                             "Settings=@ByteArray(\\x5\\0\\0\\0)\n";
    // The added piece has neither an equals sign nor a line end, as when writing stopped in the
    // middle of a name.
    QTest::newRow("last line cut off") << sound + "NPEdi";
    // Here the broken line has sound lines on both sides, so a reader that stopped at the first
    // error would lose VoiceSpeed1, DataFile and Settings.
    QTest::newRow("line without a value in the middle")
        << QByteArray("[General]\nNPEdit5=7\nVoiceSpe\nVoiceSpeed1=180\nDataFile=/home/u/deck.csv\n"
                      "Settings=@ByteArray(\\x5\\0\\0\\0)\n");
    QTest::newRow("cut off inside a section name") << sound + "[Gen";
}

void TestSettingsStore::damagedFileKeepsEveryReadableValue()
{
    QFETCH(QByteArray, content);
    TestSettings settings;
    // Puts the content into the file and has the store read it afresh, so the repair has already
    // happened when the next line runs.
    settings.rewrite(content);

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
    // The first byte being 5 shows that the escapes were decoded and not handed over as text.
    QCOMPARE(int(block[0]), 5);

    // The damaged file is kept beside as it was, and the store's file is sound again.
    const QString copy = settings.path() + QStringLiteral(".damaged");
    QCOMPARE(settings.store().damagedCopy(), copy);
    QCOMPARE(contentOf(copy), content);
    // No save() was called here: the repair itself must have written the file. The second store
    // proves it from the disk, as it finds nothing damaged and still reads the speed.
    QVERIFY(!settings.store().hasUnsavedValues());
    const SettingsStore again(settings.path());
    QVERIFY(again.damagedCopy().isEmpty());
    QVERIFY(again.readDword(QStringLiteral("VoiceSpeed1"), speed));
    QCOMPARE(speed, 180);
}

void TestSettingsStore::damagedCopiesDoNotReplaceEachOther()
{
    TestSettings settings;
    settings.rewrite("[General]\nNPEdit5=1\nfirst");
    settings.rewrite("[General]\nNPEdit5=2\nsecond");
    // A line without an equals sign makes both contents damaged. The second copy must move on to
    // .damaged.2, because taking the first name again would destroy what the first copy saved.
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
        // The folder refuses writing as long as this object lives, so the inner scope marks
        // exactly the time in which saving has to fail.
        BlockedFolder blocked(QFileInfo(settings.path()).absolutePath());
        // Writing a value succeeds even now, since it only changes what the store holds in memory.
        // The disk is first reported on by save().
        QVERIFY(store.writeDword(QStringLiteral("NPEdit5"), 9));
        QVERIFY(!store.save());
        QVERIFY(store.hasUnsavedValues());
        std::int32_t pause = 0;
        QVERIFY(store.readDword(QStringLiteral("NPEdit5"), pause));
        QCOMPARE(pause, 9);
        // VoiceSpeed1, DataFile and NPEdit5: the failed save dropped neither the earlier values
        // nor the new one.
        QCOMPARE(store.names().size(), 3);
    }
    // The folder is back: the next save takes what the failed one could not.
    QVERIFY(store.writeDword(QStringLiteral("VoiceSpeed2"), 150));
    // Only VoiceSpeed2 was written since the failure, yet this save must also carry NPEdit5. A
    // store that forgot its pending names after a failed attempt would lose the 9.
    QVERIFY(store.save());
    QVERIFY(!store.hasUnsavedValues());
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
    // An empty damagedCopy() shows that the failed attempt left no half-written file behind.
    QVERIFY(again.damagedCopy().isEmpty());
}

void TestSettingsStore::failedReplaceKeepsTheValue()
{
    // A file that cannot be replaced (a folder stands at its name) keeps the store from writing,
    // and the values written before stay in memory; nothing is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    // The store is opened before the folder is made, so it starts from a path where nothing
    // stands. In the other order the constructor would already meet the folder, and the test would
    // no longer be about saving.
    SettingsStore store(path);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cardeon.conf")));
    QVERIFY(store.writeDword(QStringLiteral("NPEdit5"), 3));
    QVERIFY(!store.save());
    // A save that cleared the way by deleting whatever has the file's name would fail here.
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
    // Must be set before the store is built, because the constructor without a path finds its file
    // through this variable.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString earlier = config.filePath(QStringLiteral("cardeon/cardeon.conf"));
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("cardeon")));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nWinWidth=700\n");
    // Closing flushes the buffered text; a store opened earlier could read an empty file.
    file.close();

    const SettingsStore store;
    QCOMPARE(store.fileName(), earlier);
    std::int32_t width = 0;
    QVERIFY(store.readDword(QStringLiteral("WinWidth"), width));
    QCOMPARE(width, 700);
}

void TestSettingsStore::readsInPlaceWhateverTheTemporaryFolder_data()
{
    // The rows cannot name the test's folder, as it gets its name only at run time. The @ is
    // replaced with it later; /dev/null holds no @ and stays as it is.
    QTest::addColumn<QString>("temporary"); // "@": below the test's own folder
    QTest::newRow("temporary folder missing") << QStringLiteral("@/gone");
    QTest::newRow("temporary folder is a file") << QStringLiteral("@/plain-file");
    QTest::newRow("temporary folder not a folder") << QStringLiteral("/dev/null");
}

void TestSettingsStore::readsInPlaceWhateverTheTemporaryFolder()
{
    QFETCH(QString, temporary);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    const QByteArray content = "[General]\nNPEdit5=7\nDataFile=/home/u/deck.csv\n";
    QVERIFY(writeBytes(path, content));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain-file")), "x"));
    // TMPDIR changes only after the temporary folder and both files exist, since QTemporaryDir
    // itself depends on that variable. Being declared later, this object is also destroyed first,
    // so the variable is back before the folder is removed.
    const ScopedVariable tmpdir("TMPDIR", temporary.replace(QLatin1Char('@'), dir.path()).toLocal8Bit());

    const SettingsStore store(path);

    QCOMPARE(dwordOf(store, "NPEdit5"), 7);
    QVERIFY(store.damagedCopy().isEmpty());
    // The bytes are unchanged, so reading a sound file neither rewrites it nor moves it through
    // another folder.
    QCOMPARE(contentOf(path), content);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
}

void TestSettingsStore::unreadableFileIsMovedAsideWhole()
{
    // Permissions do not stop root from reading, so the file would count as sound and the expected
    // copy would never appear.
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    QVERIFY(writeBytes(path, "[General]\nNPEdit5=7\n"));
    // The owner may write but not read. Moving the file needs rights on the folder only, so the
    // store can still put it aside.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const SettingsStore store(path);
    QCOMPARE(store.damagedCopy(), path + QStringLiteral(".damaged"));
    // Only existence is checked: the moved file is likely as unreadable as before, and contentOf()
    // would give an empty array for it.
    QVERIFY(QFileInfo::exists(store.damagedCopy()));
}

void TestSettingsStore::twoStoresKeepEachOthersValues_data()
{
    QTest::addColumn<bool>("otherProcess");
    QTest::newRow("two stores in one process") << false;
    QTest::newRow("a store in another process") << true;
}

void TestSettingsStore::twoStoresKeepEachOthersValues()
{
    QFETCH(bool, otherProcess);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    QVERIFY(writeBytes(path, "[General]\nWinWidth=700\nNPEdit1=1\nNPEdit2=1\n"));
    // Two windows started on the same file; each changes a value of its own.
    SettingsStore first(path);
    if (otherProcess) {
        SpawnedProcess other;
        // Starts this same program again; main() sees --write-dword and acts as the second window,
        // ending with 0 only when both the write and the save succeeded.
        QVERIFY(other.start({ QCoreApplication::applicationFilePath(), QStringLiteral("--write-dword"), path,
            QStringLiteral("NPEdit2"), QStringLiteral("7") }));
        QVERIFY(other.finish());
    } else {
        // This store is closed at the end of the block, so its value is on the disk before the
        // first one saves.
        SettingsStore second(path);
        QVERIFY(second.writeDword(QStringLiteral("NPEdit2"), 7));
        QVERIFY(second.save());
    }
    QVERIFY(first.writeDword(QStringLiteral("NPEdit1"), 5));
    QVERIFY(first.save());

    const SettingsStore again(path);
    QCOMPARE(dwordOf(again, "NPEdit1"), 5);
    QCOMPARE(dwordOf(again, "NPEdit2"), 7);
    QCOMPARE(dwordOf(again, "WinWidth"), 700);
}

void TestSettingsStore::writesThroughLinks_data()
{
    // An @ stands for the test's folder, which is known only at run time; links without it stay
    // relative to the folder they lie in.
    QTest::addColumn<QString>("link"); // how cardeon.conf leads to kept/settings.ini
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("absolute link") << QStringLiteral("@/kept/settings.ini") << true;
    QTest::newRow("relative link") << QStringLiteral("kept/settings.ini") << true;
    QTest::newRow("link to a link") << QStringLiteral("middle") << true;
    QTest::newRow("link to a file not there yet") << QStringLiteral("kept/settings.ini") << false;
}

void TestSettingsStore::writesThroughLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    const QString target = dir.filePath(QStringLiteral("kept/settings.ini"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kept")));
    if (targetExists)
        QVERIFY(writeBytes(target, "[General]\nWinWidth=700\n"));
    // Made for every row, though only "link to a link" leads through it. There the chain is
    // cardeon.conf, middle, kept/settings.ini.
    QVERIFY(QFile::link(QStringLiteral("kept/settings.ini"), dir.filePath(QStringLiteral("middle"))));
    link.replace(QLatin1Char('@'), dir.path());
    QVERIFY(QFile::link(link, path));

    {
        SettingsStore store(path);
        // Without a target the value is absent and dwordOf() gives back its start value. A link
        // that leads nowhere yet is thus read as an empty store.
        QCOMPARE(dwordOf(store, "WinWidth"), targetExists ? 700 : -12345);
        QVERIFY(store.writeDword(QStringLiteral("NPEdit5"), 9));
        QVERIFY(store.save());
    }

    // Replacing the file at the link's own name would turn the link into a plain file and leave
    // the target old. The link must remain, and the new value must arrive behind it.
    QVERIFY(QFileInfo(path).isSymLink());
    // symLinkTarget() gives the absolute path of the next step only, so for "link to a link" the
    // expected path ends in middle and not in settings.ini.
    QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(QDir(dir.path()), link).absoluteFilePath());
    QVERIFY(contentOf(target).contains("NPEdit5=9"));
    QCOMPARE(dwordOf(SettingsStore(path), "NPEdit5"), 9);
}

void TestSettingsStore::refusesWhatItDoesNotKeep_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("kept");
    QTest::newRow("name the program does not keep") << QStringLiteral("Junk") << QVariant(1) << false;
    // Names are compared with their case, so this is not taken for WinWidth.
    QTest::newRow("name of a setting in other letters") << QStringLiteral("winwidth") << QVariant(1) << false;
    QTest::newRow("deck path of 4096 bytes") << QStringLiteral("DataFile") << QVariant(QString(4096, u'a')) << true;
    QTest::newRow("deck path longer than 4096 bytes")
        << QStringLiteral("DataFile") << QVariant(QString(4097, u'a')) << false;
    QTest::newRow("deck path of 50 MB") << QStringLiteral("RecentFile1") << QVariant(QString(50 << 20, u'a')) << false;
    // The limit counts bytes and not letters: é takes two bytes in UTF-8, so 2048 of them make
    // 4096 and fit, while 2049 make 4098 and do not.
    QTest::newRow("deck path of 2048 two-byte letters")
        << QStringLiteral("DataFile") << QVariant(QString(2048, u'é')) << true;
    QTest::newRow("deck path of 2049 two-byte letters")
        << QStringLiteral("DataFile") << QVariant(QString(2049, u'é')) << false;
    // A voice has a far smaller limit than a path: 16 bytes are kept and one more is refused
    // whole, not cut short.
    QTest::newRow("voice of 16 bytes") << QStringLiteral("VoiceID1") << QVariant(QByteArray(16, 'v')) << true;
    QTest::newRow("voice of 17 bytes") << QStringLiteral("VoiceID1") << QVariant(QByteArray(17, 'v')) << false;
}

void TestSettingsStore::refusesWhatItDoesNotKeep()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(bool, kept);
    TestSettings settings;
    SettingsStore &store = settings.store();
    // An announced message that does not come fails the test, so this also checks that a refusal
    // is logged with its name. It has to be announced before the write that causes it.
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the value ") + name));
    // The type of the value selects the write method. The span points into a temporary byte array,
    // which lives until the end of the whole statement and so outlasts the call to writeBinary().
    const bool written = value.typeId() == QMetaType::QByteArray ? store.writeBinary(name,
                             std::span(reinterpret_cast<const std::uint8_t *>(value.toByteArray().constData()),
                                 static_cast<std::size_t>(value.toByteArray().size())))
        : value.typeId() == QMetaType::QString                   ? store.writeString(name, value.toString())
                                                                 : store.writeDword(name, value.toInt());
    QCOMPARE(written, kept);
    QCOMPARE(store.contains(name), kept);
    // A refused value is not a pending one, so saving succeeds in both cases. The second store
    // then confirms the file agrees with memory.
    QVERIFY(store.save());
    QCOMPARE(SettingsStore(settings.path()).contains(name), kept);
}

void TestSettingsStore::dropsFromTheFileWhatItDoesNotKeep()
{
    TestSettings settings;
    // One byte above the limit, so that DataFile is dropped for its length although its name is
    // one the program keeps.
    const QByteArray junk = "Junk=1\nDataFile=" + QByteArray(SettingsStore::storedValueLimit + 1, 'a') + "\n";
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped the value Junk")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped the value DataFile")));
    // A value in another section is known by section and name, so Other/WinWidth is a different
    // name from WinWidth and must not overwrite the 700 with 3.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped the value Other/WinWidth")));
    settings.rewrite("[General]\nWinWidth=700\n" + junk + "[Other]\nWinWidth=3\n");

    QCOMPARE(settings.store().names(), QStringList { QStringLiteral("WinWidth") });
    // Values that are not kept do not count as damage: the file could be read as a whole, so no
    // copy is put beside it.
    QVERIFY(settings.store().damagedCopy().isEmpty());
    // The next save leaves only what the program keeps in the file.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("dropped the value .* from the settings file")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("dropped the value .* from the settings file")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("dropped the value .* from the settings file")));
    QVERIFY(settings.store().writeDword(QStringLiteral("NPEdit5"), 2));
    QVERIFY(settings.store().save());
    // The exact bytes show that nothing else is left. The names come out sorted, so NPEdit5 stands
    // before WinWidth although it was written later.
    QCOMPARE(contentOf(settings.path()), QByteArray("[General]\nNPEdit5=2\nWinWidth=700\n"));
}

void TestSettingsStore::tooLargeFileIsKeptBesideAndItsValuesRead_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("a plain file") << false;
    QTest::newRow("a file behind a link") << true;
}

void TestSettingsStore::tooLargeFileIsKeptBesideAndItsValuesRead()
{
    QFETCH(bool, linked);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    const QString file = linked ? dir.filePath(QStringLiteral("kept.ini")) : path;
    // Junk alone is as long as the limit, so the surrounding lines push the file over it. Sound
    // values stand before and after it, so a reader that took only the first part would miss
    // RecentFile1 and NPEdit5.
    const QByteArray content = "[General]\nWinWidth=700\nJunk=" + QByteArray(SettingsStore::fileSizeLimit, 'j')
        + "\nRecentFile1=/home/u/deck.csv\nNPEdit5=7\n";
    QVERIFY(writeBytes(file, content));
    if (linked)
        QVERIFY(QFile::link(file, path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is larger than")));

    const SettingsStore store(path);

    QCOMPARE(QFileInfo(path).isSymLink(), linked);
    // The copy is named after the real file, so behind a link it is kept.ini.damaged and not
    // cardeon.conf.damaged.
    QCOMPARE(store.damagedCopy(), file + QStringLiteral(".damaged"));
    QCOMPARE(contentOf(store.damagedCopy()), content);
    QCOMPARE(dwordOf(store, "WinWidth"), 700);
    QCOMPARE(dwordOf(store, "NPEdit5"), 7);
    QString deck;
    QVERIFY(store.readString(QStringLiteral("RecentFile1"), deck));
    QCOMPARE(deck, QStringLiteral("/home/u/deck.csv"));
    QVERIFY(!store.contains(QStringLiteral("Junk")));
    // The size is that of the file behind a link, if there is one. With Junk gone the three values
    // need well under 1000 bytes, so the large file has been replaced already while opening.
    QVERIFY(QFileInfo(path).size() < 1000);
}

void TestSettingsStore::writesReachTheFileOnlyInTheWritersSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    {
        // With an hour's delay only the end of this scope can save, which lets the checks inside
        // see the state before any write.
        SettingsStore store(path, untilSaved);
        // A page turn writes its page; the caller never waits for the disk, not even a blocked one.
        {
            // If a write touched the disk itself, the blocked folder would show it. The block ends
            // before the store closes, so the last save can succeed.
            BlockedFolder blocked(dir.path());
            for (int page = 1; page <= 100; ++page)
                QVERIFY(store.writeDword(QStringLiteral("RecentPage1"), page));
            QVERIFY(store.hasUnsavedValues());
        }
        // After a hundred writes there is still no file, so they wait in memory.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(store.writeDword(QStringLiteral("NPEdit5"), 4));
    }
    // Closing the store saves what was waiting, gathered into one file.
    const SettingsStore again(path);
    // Of the hundred page numbers only the last one counts, and it must arrive together with
    // NPEdit5, which was written after the block.
    QCOMPARE(dwordOf(again, "RecentPage1"), 100);
    QCOMPARE(dwordOf(again, "NPEdit5"), 4);
}

void TestSettingsStore::leftoversOfKilledSaves_data()
{
    QTest::addColumn<QStringList>("files"); // "name" a plain file; "name!" a lock whose holder ended
    QTest::addColumn<bool>("saveRunning"); // a live holder has the settings lock
    QTest::addColumn<QStringList>("left");
    // A scratch file is the settings file's name, a dot and six letters or digits. Both scratch
    // files and both locks must go, as the holder named in the locks has ended.
    QTest::newRow("scratch file and locks of a killed save")
        << QStringList { QStringLiteral("cardeon.conf.Ab12Cd"), QStringLiteral("cardeon.conf.lock!"),
               QStringLiteral("cardeon.conf.zz09QQ"), QStringLiteral("cardeon.conf.zz09QQ.lock!") }
        << false << QStringList { QStringLiteral("cardeon.conf") };
    // While a live holder has the lock, the scratch file may belong to its save, so opening a
    // store must leave both alone.
    QTest::newRow("a save running meanwhile")
        << QStringList { QStringLiteral("cardeon.conf.Ab12Cd") } << true
        << QStringList { QStringLiteral("cardeon.conf"), QStringLiteral("cardeon.conf.Ab12Cd"),
               QStringLiteral("cardeon.conf.lock") };
    // Near misses of the scratch name: five characters, a further ending, another base name, no
    // dot. Copies such as .damaged and .bak are the user's data, so too broad a pattern would
    // delete something of value.
    const QStringList others { QStringLiteral("cardeon.conf.damaged"), QStringLiteral("cardeon.conf.bak"),
        QStringLiteral("cardeon.conf.Ab12C"), QStringLiteral("cardeon.conf.Ab12Cd.txt"),
        QStringLiteral("other.conf.Ab12Cd"), QStringLiteral("cardeon.confAb12Cd") };
    QTest::newRow("files of other names")
        << others << false << QStringList(others) + QStringList { QStringLiteral("cardeon.conf") };
}

void TestSettingsStore::leftoversOfKilledSaves()
{
    QFETCH(QStringList, files);
    QFETCH(bool, saveRunning);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    QVERIFY(writeBytes(path, "[General]\nNPEdit5=7\n"));
    for (QString name : files) {
        if (name.endsWith(QLatin1Char('!')))
            QVERIFY(writeLockOfEndedHolder(dir.filePath(name.chopped(1))));
        else
            QVERIFY(writeBytes(dir.filePath(name), "x"));
    }
    // Building the object does not create the file; only tryLock() does, and with 0 it does not
    // wait. It is declared before the store so that the lock is held while the store opens and
    // still there when the folder is listed.
    QLockFile running(path + QStringLiteral(".lock"));
    if (saveRunning)
        QVERIFY(running.tryLock(0));

    const SettingsStore store(path);

    // The settings are read even while another holder has the lock; only the cleaning up depends
    // on it.
    QCOMPARE(dwordOf(store, "NPEdit5"), 7);
    QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted by the same rule, since entryList() uses its own order and the rows
    // are written in another.
    found.sort();
    left.sort();
    QCOMPARE(found, left);
}

// With "--write-dword FILE NAME VALUE" the test is the other window of a two-window case.
int main(int argc, char **argv)
{
    // Five arguments are the program's name, the option and its three values. This is decided
    // before Qt Test sees the arguments, as it would reject an option it does not know.
    if (argc == 5 && std::strcmp(argv[1], "--write-dword") == 0) {
        QCoreApplication app(argc, argv);
        SettingsStore store(QString::fromLocal8Bit(argv[2]));
        // The save is tried only if the write was accepted, and either failure gives 1, so the
        // starting test can tell from the exit code.
        return store.writeDword(QString::fromLatin1(argv[3]), std::atoi(argv[4])) && store.save() ? 0 : 1;
    }
    // The application object must exist before the tests run: they ask it for the program's path
    // to start the second window and for the name written into a lock.
    QCoreApplication app(argc, argv);
    TestSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_settings_store.moc"
