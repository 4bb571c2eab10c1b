// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckFileStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <utime.h>

using namespace cardeon::deck;

namespace {

// A failed setup ends the whole program through qFatal, because a QVERIFY in a helper would only
// return from the helper.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the file the modification time it had, as a program that keeps times would.
void keepTime(const QString &path, const struct stat &before)
{
    struct timespec times[2] = { before.st_atim, before.st_mtim };
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        qFatal("cannot set the time of %s", qPrintable(path));
}

} // namespace

// The disk side of saving a deck: changes by other programs are seen, and a write that fails
// leaves the file as it was.
class TestDeckFileStore : public QObject
{
    Q_OBJECT
private slots:
    void changesByAnotherProgramAreSeen_data();
    void changesByAnotherProgramAreSeen();
    void aFullDiskLeavesTheFileAsItWas();
    void aWriteBeyondTheFileSizeLimitLeavesTheFileAsItWas();
    void aWriteReplacesTheFileAndKeepsItsPermissions();
};

void TestDeckFileStore::changesByAnotherProgramAreSeen_data()
{
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<bool>("sameTime");
    QTest::addColumn<bool>("changed");

    QTest::newRow("untouched") << QByteArray() << false << false;
    QTest::newRow("longer") << QByteArray("a,b\nc,d\nnew\n") << false << true;
    // Both texts are 8 bytes long, so size and time give nothing away and only the contents
    // differ.
    QTest::newRow("same size and time, other bytes") << QByteArray("a,b\nc,e\n") << true << true;
    QTest::newRow("same bytes written again at the same time") << QByteArray("a,b\nc,d\n") << true << false;
}

void TestDeckFileStore::changesByAnotherProgramAreSeen()
{
    QFETCH(QByteArray, later);
    QFETCH(bool, sameTime);
    QFETCH(bool, changed);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.csv"));
    writeBytes(path, "a,b\nc,d\n");
    const std::optional<DeckFileStore::Seen> seen = DeckFileStore::read(path);
    QVERIFY(seen);
    // Taken before the second write, so that keepTime can put the old time back.
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    if (!later.isEmpty()) {
        writeBytes(path, later);
        if (sameTime)
            keepTime(path, before);
    }
    QCOMPARE(DeckFileStore::changedSince(path, *seen), changed);
    // On every row, a file that has gone counts as changed.
    QFile::remove(path);
    QVERIFY(DeckFileStore::changedSince(path, *seen));
}

// A tmpfs of a few pages, filled up to leave less room than the new deck needs.
void TestDeckFileStore::aFullDiskLeavesTheFileAsItWas()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root; the file size limit case covers the failed write");
    QTemporaryDir folder;
    const QByteArray mountPoint = QFile::encodeName(folder.path());
    QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k"), 0);
    // Declared after folder, so it runs first: the tmpfs is detached before QTemporaryDir removes
    // the folder. It also runs when a check returns early, and MNT_DETACH works even with files
    // still open.
    const auto unmount = qScopeGuard([&mountPoint] { ::umount2(mountPoint.constData(), MNT_DETACH); });
    const QString path = folder.filePath(QStringLiteral("deck.csv"));
    const QByteArray original("a,b\nc,d\n");
    writeBytes(path, original);
    QFile filler(folder.filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // QFile buffers its writes, so a full disk may show only at flush(); testing both calls ends
    // the loop once the room is gone.
    while (filler.write(QByteArray(1024, 'f')) == 1024 && filler.flush()) { }
    filler.close();

    // 32 KiB would fit into an empty tmpfs of 64 KiB, so it is the filler that makes this write
    // fail.
    const DeckFileStore::Written written = DeckFileStore::write(path, QByteArray(32 * 1024, 'x'));
    QVERIFY(!written.ok);
    QVERIFY(!written.error.isEmpty());
    QCOMPARE(readBytes(path), original);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        QStringList({ QStringLiteral("deck.csv"), QStringLiteral("filler") }));
}

void TestDeckFileStore::aWriteBeyondTheFileSizeLimitLeavesTheFileAsItWas()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.csv"));
    const QByteArray original("a,b\nc,d\n");
    writeBytes(path, original);
    struct rlimit before = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // SIGXFSZ ends the process by default. Once it is ignored, a write beyond the limit fails with
    // an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, because a process may raise that again up to its hard limit
    // without privileges.
    struct rlimit limited = before;
    limited.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // 64 KiB is sixteen times the limit of 4096 bytes. Limit and handler are restored before the
    // result is checked, since a failing check returns at once and would leave them in force for
    // later tests.
    const DeckFileStore::Written written = DeckFileStore::write(path, QByteArray(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!written.ok);
    QCOMPARE(readBytes(path), original);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("deck.csv") });
}

void TestDeckFileStore::aWriteReplacesTheFileAndKeepsItsPermissions()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.csv"));
    writeBytes(path, "old\n");
    // This is mode 0640. Qt reports rights both for the owner and for the current user, who is the
    // owner here, so both sets of flags must be named for the comparison below to hold.
    const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, kept));
    QVERIFY(DeckFileStore::write(path, "new\n").ok);
    QCOMPARE(readBytes(path), QByteArray("new\n"));
    QCOMPARE(QFile::permissions(path), kept);
    // The record made after a save must match the file, or the program's own write would count as
    // a change by another.
    QVERIFY(!DeckFileStore::changedSince(path, DeckFileStore::seenAfterWrite(path, "new\n")));
}

QTEST_GUILESS_MAIN(TestDeckFileStore)
#include "test_deck_file_store.moc"
