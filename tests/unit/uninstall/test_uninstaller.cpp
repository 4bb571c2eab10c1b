// SPDX-License-Identifier: GPL-3.0-or-later

#include "UninstallFixture.h"

#include "uninstall/InstallLayout.h"
#include "uninstall/Uninstaller.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

using namespace cardeon::uninstall;
using cardeon::test::joined;
using cardeon::test::ScriptedPrompts;
using cardeon::test::treeOf;
using cardeon::test::writeFile;

namespace {

// An installed cardeon as the install step lays it out, next to things of the user's own that
// must survive: settings, other menu entries, a file of theirs in the program folder.
class FakeInstall
{
public:
    FakeInstall()
    {
        // The program folder has to be set first, as the lines below build their paths from it.
        m_program = path(QStringLiteral("opt/cardeon"));
        for (const QString &name : InstallLayout::programFiles())
            writeFile(m_program + QLatin1Char('/') + name);
        // These lie in the program folder but get no File line in the entry, since entryFor() goes
        // through programFiles(). An uninstall must leave them.
        for (const char *kept : { "data.csv", "uninstall", "mine.txt" })
            writeFile(m_program + QLatin1Char('/') + QLatin1String(kept));
        // From here on a file of cardeon's stands beside one of the user's in the same folder, so
        // that removing too much shows up as well as removing too little.
        writeFile(path(QStringLiteral("home/Desktop/cardeon.desktop")));
        writeFile(path(QStringLiteral("home/Desktop/notes.txt")));
        writeFile(path(QStringLiteral("home/.local/share/applications/cardeon/cardeon.desktop")));
        writeFile(path(QStringLiteral("home/.local/share/applications/other.desktop")));
        writeFile(path(QStringLiteral("home/.local/share/metainfo/io.github.cardeon.cardeon.metainfo.xml")));
        writeFile(path(QStringLiteral("home/.local/share/metainfo/other.metainfo.xml")));
        writeFile(path(QStringLiteral("home/.config/cardeon/cardeon.conf")));
        // Must come after the program files are written, because entryFor() hashes what is on disk
        // at that moment.
        writeEntry(entryFor(m_program));
    }

    // The entry the install step writes for a program folder: the folder and each program file
    // there with its SHA-256.
    static QByteArray entryFor(const QString &folder, const QString &written = QString())
    {
        // The hashes come from "folder", while the UninstallDir line can name it in another way
        // through "written", for example by a link.
        QByteArray entry = "[cardeon]\nUninstallDir=" + (written.isEmpty() ? folder : written).toUtf8() + "\n";
        for (const QString &name : InstallLayout::programFiles()) {
            QFile file(folder + QLatin1Char('/') + name);
            // A name that cannot be opened gets no File line, so an entry for a folder without any
            // program files has just its folder line.
            if (file.open(QIODevice::ReadOnly))
                entry += "File=" + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex() + ' '
                    + name.toUtf8() + '\n';
        }
        return entry;
    }
    QString entryPath() const { return path(QStringLiteral("home/.local/share/cardeon/uninstall.ini")); }

    // Nothing is created or checked here, so the path can also be one that a test wants to be
    // missing.
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    QString root() const { return m_root.path(); }
    QString program() const { return m_program; }

    void writeEntry(const QByteArray &text) const { writeFile(entryPath(), text); }

    UserPlaces places() const
    {
        // Data home first, then the desktop folder. They are handed over directly, so these tests
        // do not depend on the environment.
        return { path(QStringLiteral("home/.local/share")), path(QStringLiteral("home/Desktop")) };
    }

    // Relative to the root: what an uninstall removes besides the program files.
    static QSet<QString> entries()
    {
        // A final slash marks a folder, as in treeOf(). The folders applications and metainfo are
        // not in the set, because they hold entries of other programs.
        return { QStringLiteral("home/Desktop/cardeon.desktop"),
            QStringLiteral("home/.local/share/applications/cardeon/"),
            QStringLiteral("home/.local/share/applications/cardeon/cardeon.desktop"),
            QStringLiteral("home/.local/share/metainfo/io.github.cardeon.cardeon.metainfo.xml"),
            QStringLiteral("home/.local/share/cardeon/"), QStringLiteral("home/.local/share/cardeon/uninstall.ini") };
    }
    QSet<QString> programFiles() const
    {
        // Built from the list of names, not from the disk. Taking it away from a snapshot does no
        // harm where a file is missing, since a set difference passes over paths that are not
        // there.
        QSet<QString> files;
        const QString folder = QDir(root()).relativeFilePath(m_program);
        for (const QString &name : InstallLayout::programFiles())
            files.insert(folder + QLatin1Char('/') + name);
        return files;
    }

    // Changes just the name that program(), programFiles() and uninstall() use. The files and the
    // entry for the new folder are up to the test.
    void setProgram(const QString &folder) { m_program = folder; }

private:
    // Deletes the whole tree at the end of the test, including the files that an uninstall leaves.
    QTemporaryDir m_root;
    QString m_program;
};

// The uninstaller as it runs from the install's program folder.
UninstallResult uninstall(const FakeInstall &install, ScriptedPrompts &prompts)
{
    // The program folder is an argument, so the test binary can play an uninstaller that lies
    // elsewhere. Each call makes a new Uninstaller, which is how a second run starts with no
    // memory of the first.
    Uninstaller uninstaller(install.places(), install.program(), prompts);
    return uninstaller.run();
}

// Builds the result that a test expects, so that Uninstaller::finishedText() can give the expected
// message. "confirmed" is set because a message is expected only after a yes.
UninstallResult resultOf(UninstallResult::Record record, const QString &folder = QString(), QStringList left = {})
{
    UninstallResult result;
    result.confirmed = true;
    result.record = record;
    result.recordedFolder = folder;
    result.filesLeft = std::move(left);
    return result;
}

} // namespace

// The usual test changes a FakeInstall, takes a snapshot with treeOf(), runs uninstall() with a
// scripted answer and compares the tree with the snapshot less the paths that should go. The
// snapshot has to follow the last change of the set-up, or that change would count as the
// uninstaller's work. Comparing the whole tree also catches damage far from the program folder.
class TestUninstaller : public QObject
{
    Q_OBJECT
private slots:
    void answer_data();
    void answer();
    void secondRunFindsNothing();
    void menuFolderWithOtherEntriesStays();
    void programFolderForms_data();
    void programFolderForms();
    void unusableEntry_data();
    void unusableEntry();
    void entryOfAnotherFolderChangesNothing_data();
    void entryOfAnotherFolderChangesNothing();
    void onlyFilesAsInstalledAreRemoved_data();
    void onlyFilesAsInstalledAreRemoved();
    void entryThatIsNotAPlainFileIsNotWaitedFor_data();
    void entryThatIsNotAPlainFileIsNotWaitedFor();
    void oddNamesInProgramFolder_data();
    void oddNamesInProgramFolder();
    void menuFolderLinkIsNotFollowed();
};

void TestUninstaller::answer_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes removes the list") << true;
    QTest::newRow("no changes nothing") << false;
}

void TestUninstaller::answer()
{
    QFETCH(bool, yes);
    FakeInstall install;
    const QSet<QString> before = treeOf(install.root());
    ScriptedPrompts prompts(yes ? Answer::Yes : Answer::No);

    const UninstallResult result = uninstall(install, prompts);

    // One question covers the whole uninstall, whatever the answer.
    QCOMPARE(prompts.asked, 1);
    QCOMPARE(result.confirmed, yes);
    // After a no the set is empty, so the tree must equal the snapshot exactly.
    const QSet<QString> removed = yes ? install.programFiles() + FakeInstall::entries() : QSet<QString>();
    QCOMPARE(joined(treeOf(install.root())), joined(before - removed));
    // A no ends the run without any message; a yes ends it with one.
    QCOMPARE(prompts.told,
        yes ? QStringList { Uninstaller::finishedText(resultOf(UninstallResult::Record::OwnFolder)) } : QStringList());
}

void TestUninstaller::secondRunFindsNothing()
{
    FakeInstall install;
    ScriptedPrompts first(Answer::Yes);
    uninstall(install, first);
    // This is the state that the second run must not change, even though it gets a yes again.
    const QSet<QString> afterFirst = treeOf(install.root());

    ScriptedPrompts second(Answer::Yes);
    const UninstallResult result = uninstall(install, second);

    QCOMPARE(joined(treeOf(install.root())), joined(afterFirst));
    // The first run removed the entry, and without it the uninstaller does not know its folder any
    // more. That counts as Unread, not as a second success.
    QCOMPARE(result.record, UninstallResult::Record::Unread);
    QCOMPARE(second.told, QStringList { Uninstaller::finishedText(resultOf(UninstallResult::Record::Unread)) });
}

void TestUninstaller::menuFolderWithOtherEntriesStays()
{
    FakeInstall install;
    // One more file keeps the menu folder from becoming empty, so cardeon's own entry goes and the
    // folder stays.
    writeFile(install.path(QStringLiteral("home/.local/share/applications/cardeon/extra.desktop")));
    ScriptedPrompts prompts(Answer::Yes);
    uninstall(install, prompts);

    QVERIFY(QFileInfo::exists(install.path(QStringLiteral("home/.local/share/applications/cardeon/extra.desktop"))));
    QVERIFY(!QFileInfo::exists(install.path(QStringLiteral("home/.local/share/applications/cardeon/cardeon.desktop"))));
}

void TestUninstaller::programFolderForms_data()
{
    QTest::addColumn<QString>("folder"); // below the root
    QTest::addColumn<QString>("written"); // how the entry names it; empty: as the folder
    // Twelve names of 23 bytes and eleven slashes make 287 bytes, 291 with "opt/", before the root
    // is even added. Each single name stays short, so the length of the path alone is tested.
    QTest::newRow("path longer than 255 bytes")
        << QStringLiteral("opt/") + QStringList(12, QStringLiteral("a-long-folder-name-here")).join(QLatin1Char('/'))
        << QString();
    QTest::newRow("spaces, quotes, dollar, percent") << QStringLiteral("opt/my \"c\" $HOME 100%") << QString();
    QTest::newRow("non-ASCII name") << QStringLiteral("opt/カードeon") << QString();
    QTest::newRow("trailing slash") << QStringLiteral("opt/c") << QStringLiteral("opt/c/");
    QTest::newRow("named through a link") << QStringLiteral("opt/real") << QStringLiteral("opt/link");
}

void TestUninstaller::programFolderForms()
{
    QFETCH(QString, folder);
    QFETCH(QString, written);
    FakeInstall install;
    const QString real = install.path(folder);
    QVERIFY(QDir().mkpath(real));
    // No deck and no uninstaller are written here, unlike in the constructor, so a full uninstall
    // leaves the folder empty.
    for (const QString &name : InstallLayout::programFiles())
        QVERIFY(writeFile(real + QLatin1Char('/') + name));
    // The link must exist before the run, as the uninstaller can find out only through it that
    // "opt/link" and "opt/real" are one folder.
    if (written.endsWith(QLatin1String("link")))
        QVERIFY(QFile::link(real, install.path(written)));
    // The hashes are taken in the real folder, and the entry names it as the row says. This
    // replaces the entry that the constructor wrote for opt/cardeon.
    install.writeEntry(FakeInstall::entryFor(real, written.isEmpty() ? QString() : install.path(written)));
    // Writes the entry once more with the slash added after path(), so that its presence does not
    // depend on what path() does with a final slash.
    if (written.endsWith(QLatin1Char('/')))
        install.writeEntry(FakeInstall::entryFor(real, install.path(folder) + QLatin1Char('/')));
    install.setProgram(real);

    ScriptedPrompts prompts(Answer::Yes);
    QCOMPARE(uninstall(install, prompts).record, UninstallResult::Record::OwnFolder);

    // Every program file is gone, yet the folder itself is left in place, as the next check
    // confirms.
    QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QFileInfo(real).isDir());
    QVERIFY(!QFileInfo::exists(install.entryPath()));
}

void TestUninstaller::unusableEntry_data()
{
    QTest::addColumn<QByteArray>("entry"); // "@" stands for the root folder; empty: no entry file
    QTest::addColumn<bool>("namesAFolder"); // an absolute folder, just not the uninstaller's own
    // Read as a value but not an absolute path, so the run counts as Unread. The two rows after it
    // give absolute paths and count as OtherFolder, although there is no such folder on disk.
    QTest::newRow("relative folder") << QByteArray("UninstallDir=opt/cardeon\n") << false;
    QTest::newRow("missing folder") << QByteArray("UninstallDir=@/opt/gone\n") << true;
    QTest::newRow("a file, not a folder") << QByteArray("UninstallDir=@/opt/cardeon/readme.txt\n") << true;
    QTest::newRow("empty value") << QByteArray("UninstallDir=\n") << false;
    QTest::newRow("no value line") << QByteArray("[cardeon]\n") << false;
    QTest::newRow("no entry file") << QByteArray() << false;
}

void TestUninstaller::unusableEntry()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, namesAFolder);
    FakeInstall install;
    // An empty row stands for a missing file, not for an empty one. In the other rows the "@"
    // becomes the root, which is not known until the install exists.
    if (entry.isEmpty())
        QVERIFY(QFile::remove(install.entryPath()));
    else
        install.writeEntry(entry.replace('@', install.root().toUtf8()));
    // The uninstaller is started from the root, so a relative name would reach the real folder.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process and would carry over into later tests if it
    // were not set back.
    QDir::setCurrent(install.root());
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    const UninstallResult result = uninstall(install, prompts);
    // Set back before the checks, because a failing QCOMPARE leaves the function at once.
    QDir::setCurrent(previous);

    // Without an entry naming its own folder, nothing is the uninstaller's to remove.
    QCOMPARE(result.record, namesAFolder ? UninstallResult::Record::OtherFolder : UninstallResult::Record::Unread);
    QCOMPARE(joined(treeOf(install.root())), joined(before));
    QCOMPARE(prompts.told, QStringList { Uninstaller::finishedText(result) });
    // The message must say in so many words that nothing was deleted.
    QVERIFY(prompts.told.constFirst().contains(QStringLiteral("何も削除していません")));
}

void TestUninstaller::entryOfAnotherFolderChangesNothing_data()
{
    QTest::addColumn<QString>("named"); // what the entry names, below the root
    QTest::newRow("a folder outside") << QStringLiteral("elsewhere");
    // Leads to "opt", where the name "cardeon" is a folder and not the program.
    QTest::newRow("the parent of its own folder") << QStringLiteral("opt/cardeon/..");
    QTest::newRow("another install") << QStringLiteral("opt/second");
}

void TestUninstaller::entryOfAnotherFolderChangesNothing()
{
    QFETCH(QString, named);
    FakeInstall install;
    // The other folder holds files of the same names, and the entry records them as they are.
    const QString other = install.path(named);
    // In the parent row "opt/cardeon/../cardeon" is the program folder, so that name is skipped
    // and the other files are written into "opt".
    for (const QString &name : InstallLayout::programFiles()) {
        // The parent holds the program folder itself under the program's name.
        if (!QFileInfo(other + QLatin1Char('/') + name).isDir())
            QVERIFY(writeFile(other + QLatin1Char('/') + name, "other\n"));
    }
    // The recorded hashes match the files in the other folder, so a check of hashes would let them
    // be deleted. What must stop the run is that the entry names a folder that is not the
    // uninstaller's own.
    install.writeEntry(FakeInstall::entryFor(other));
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    const UninstallResult result = uninstall(install, prompts);

    QCOMPARE(result.record, UninstallResult::Record::OtherFolder);
    QCOMPARE(joined(treeOf(install.root())), joined(before));
    QCOMPARE(
        prompts.told, QStringList { Uninstaller::finishedText(resultOf(UninstallResult::Record::OtherFolder, other)) });
    // The user is told the folder as the entry has it, ".." included.
    QVERIFY(prompts.told.constFirst().contains(other));
}

void TestUninstaller::onlyFilesAsInstalledAreRemoved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("left"); // program files kept
    QTest::newRow("a file changed since the install")
        << QStringLiteral("readme.txt changed") << QStringList { QStringLiteral("readme.txt") };
    // Nothing is left at that name, so the file is not reported and does not hold the entry back.
    QTest::newRow("a recorded file already gone") << QStringLiteral("history.txt gone") << QStringList();
    QTest::newRow("every file changed: nothing removed")
        << QStringLiteral("all changed") << InstallLayout::programFiles();
    // A file without a recorded hash cannot be shown to be the installed one, so all of them are
    // kept.
    QTest::newRow("an entry that records no files") << QStringLiteral("no files") << InstallLayout::programFiles();
    // The recorded hash of the deck is right, and still it must stay, because its name is not
    // among the program files. "left" is empty as it lists program files alone.
    QTest::newRow("the entry names the deck") << QStringLiteral("deck recorded") << QStringList();
    QTest::newRow("the entry names a path") << QStringLiteral("path recorded") << QStringList();
}

void TestUninstaller::onlyFilesAsInstalledAreRemoved()
{
    QFETCH(QString, change);
    QFETCH(QStringList, left);
    FakeInstall install;
    const QString program = install.program() + QLatin1Char('/');
    // Taken before the changes below, so it holds the hashes of the files as installed.
    QByteArray entry = FakeInstall::entryFor(install.program());
    // The file to hash and the name to record are separate, so a line can carry a matching hash
    // under a name that is a path.
    const auto hashLine = [&](const QString &file, const QString &name) {
        QFile read(file);
        read.open(QIODevice::ReadOnly);
        return "File=" + QCryptographicHash::hash(read.readAll(), QCryptographicHash::Sha256).toHex() + ' '
            + name.toUtf8() + '\n';
    };
    if (change == QLatin1String("readme.txt changed"))
        QVERIFY(writeFile(program + QStringLiteral("readme.txt"), "my notes\n"));
    if (change == QLatin1String("history.txt gone"))
        QVERIFY(QFile::remove(program + QStringLiteral("history.txt")));
    if (change == QLatin1String("all changed")) {
        for (const QString &name : InstallLayout::programFiles())
            QVERIFY(writeFile(program + name, "changed\n"));
    }
    if (change == QLatin1String("no files"))
        entry = "[cardeon]\nUninstallDir=" + install.program().toUtf8() + "\n";
    if (change == QLatin1String("deck recorded"))
        entry += hashLine(program + QStringLiteral("data.csv"), QStringLiteral("data.csv"));
    // From opt/cardeon the two steps up lead to the root, so the name reaches the user's notes on
    // the desktop. With the right hash in the line, the name alone must be reason enough to pass
    // it over.
    if (change == QLatin1String("path recorded"))
        entry += hashLine(
            install.path(QStringLiteral("home/Desktop/notes.txt")), QStringLiteral("../../home/Desktop/notes.txt"));
    install.writeEntry(entry);
    // Follows the changes, so a file that the test deleted itself is not in the snapshot.
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    const UninstallResult result = uninstall(install, prompts);

    QStringList leftPaths;
    // Starts from a complete uninstall and takes back what the row says is kept. The deck and the
    // notes are in neither set, so the tree comparison demands that they stay.
    QSet<QString> removed = install.programFiles() + FakeInstall::entries();
    for (const QString &name : left) {
        leftPaths.append(program + name);
        removed.remove(QStringLiteral("opt/cardeon/") + name);
    }
    // The entry stays while a program file does, so that a later run can still finish the job.
    if (!left.isEmpty()) {
        removed.remove(QStringLiteral("home/.local/share/cardeon/"));
        removed.remove(QStringLiteral("home/.local/share/cardeon/uninstall.ini"));
    }
    // Full paths, in the order of the row; for the rows that keep everything this is the order of
    // InstallLayout::programFiles().
    QCOMPARE(result.filesLeft, leftPaths);
    QCOMPARE(joined(treeOf(install.root())), joined(before - removed));
    QCOMPARE(prompts.told,
        QStringList {
            Uninstaller::finishedText(resultOf(UninstallResult::Record::OwnFolder, install.program(), leftPaths)) });
}

void TestUninstaller::entryThatIsNotAPlainFileIsNotWaitedFor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << QStringLiteral("fifo");
    QTest::newRow("a folder") << QStringLiteral("folder");
    // Reading to the end would not come to an end here, which is one of the cases that the time
    // limit below is for.
    QTest::newRow("a link to an endless device") << QStringLiteral("link to /dev/zero");
    // The text behind the link would be a valid entry for this very folder; the link is what makes
    // it unusable.
    QTest::newRow("a link to a sound entry") << QStringLiteral("link to entry");
    // Starts with a valid entry, followed by 2 << 20, that is 2097152, number signs. The size
    // makes it unusable, not the text.
    QTest::newRow("a file of 2 MB") << QStringLiteral("large");
}

void TestUninstaller::entryThatIsNotAPlainFileIsNotWaitedFor()
{
    QFETCH(QString, kind);
    FakeInstall install;
    const QString entry = install.entryPath();
    const QString elsewhere = install.path(QStringLiteral("elsewhere/uninstall.ini"));
    // Written in every row, though just one links to it, so that the set-up differs in nothing but
    // the entry.
    QVERIFY(writeFile(elsewhere, FakeInstall::entryFor(install.program())));
    // The name has to be free first: mkfifo() and QFile::link() fail on an existing name, and a
    // folder cannot take the place of a file.
    QVERIFY(QFile::remove(entry));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(entry));
    if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), entry));
    if (kind == QLatin1String("link to entry"))
        QVERIFY(QFile::link(elsewhere, entry));
    if (kind == QLatin1String("large"))
        QVERIFY(writeFile(entry, FakeInstall::entryFor(install.program()) + QByteArray(2 << 20, '#')));
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    // Runs in its own thread, so the test can stop waiting after ten seconds. "install" and
    // "prompts" are captured by reference, so the thread must have ended before this function
    // returns.
    auto running = std::async(std::launch::async, [&] { return uninstall(install, prompts); });
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // An uninstaller that opens its entry the plain way would hang.
    if (running.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Set the waiting reader free, so the test can end.
        const int writer = ::open(QFile::encodeName(entry).constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open() fails at once when nobody is reading, so it cannot hang
        // itself. If it succeeds, the reader's open() returns, and closing the writer gives it the
        // end of the file.
        if (writer >= 0)
            ::close(writer);
        // The wait must come before QFAIL, which leaves the function while the thread may still
        // use the local objects.
        running.wait();
        QFAIL("the uninstaller waited on its entry");
    }

    // get() can be called once on a future; it also passes on an exception thrown in the thread.
    QCOMPARE(running.get().record, UninstallResult::Record::Unread);
    QCOMPARE(joined(treeOf(install.root())), joined(before));
    QCOMPARE(prompts.told, QStringList { Uninstaller::finishedText(resultOf(UninstallResult::Record::Unread)) });
}

void TestUninstaller::oddNamesInProgramFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file outside") << QStringLiteral("readme.txt") << QStringLiteral("file link");
    QTest::newRow("link to a folder outside") << QStringLiteral("how.html") << QStringLiteral("folder link");
    // The target is not created, so a check that follows the link would take the name for missing
    // and not report it.
    QTest::newRow("dangling link") << QStringLiteral("history.txt") << QStringLiteral("dangling link");
    QTest::newRow("folder in place of a file") << QStringLiteral("cardeon") << QStringLiteral("folder");
}

void TestUninstaller::oddNamesInProgramFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    FakeInstall install;
    const QString inside = install.program() + QLatin1Char('/') + name;
    const QString outside = install.path(QStringLiteral("elsewhere/") + name);
    // Clears the name, so that a link or a folder can stand in place of the installed file.
    QVERIFY(QFile::remove(inside));
    if (kind == QLatin1String("file link"))
        QVERIFY(writeFile(outside));
    // Writing a file below it turns "outside" into a folder, so the link leads to something with
    // content that could be lost.
    if (kind == QLatin1String("folder link"))
        QVERIFY(writeFile(outside + QStringLiteral("/inner.txt")));
    if (kind == QLatin1String("folder"))
        QVERIFY(writeFile(inside + QStringLiteral("/inner.txt")));
    else
        QVERIFY(QFile::link(outside, inside));
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    const UninstallResult result = uninstall(install, prompts);

    // What stands at the name is not the file that was installed: it stays, and so does the entry.
    QCOMPARE(result.filesLeft, QStringList { inside });
    // All the other program files and entries still go; one odd name holds back just itself and
    // the uninstall entry with its folder.
    QSet<QString> removed = install.programFiles() + FakeInstall::entries();
    removed.remove(QStringLiteral("opt/cardeon/") + name);
    removed.remove(QStringLiteral("home/.local/share/cardeon/"));
    removed.remove(QStringLiteral("home/.local/share/cardeon/uninstall.ini"));
    QCOMPARE(joined(treeOf(install.root())), joined(before - removed));
    // The dangling link has no target to look for. In the other rows the content must have
    // survived: the file in the folder, or what the link points to.
    if (kind != QLatin1String("dangling link"))
        QVERIFY(QFileInfo::exists(kind == QLatin1String("folder") ? inside + QStringLiteral("/inner.txt") : outside));
}

void TestUninstaller::menuFolderLinkIsNotFollowed()
{
    FakeInstall install;
    const QString menuFolder = install.path(QStringLiteral("home/.local/share/applications/cardeon"));
    // Frees the name of the menu folder for a link that points out of the user's data home.
    QVERIFY(QDir(menuFolder).removeRecursively());
    // Has the same file name as the menu entry, so deleting by path through the link would hit
    // this file.
    QVERIFY(writeFile(install.path(QStringLiteral("elsewhere/cardeon.desktop"))));
    QVERIFY(QFile::link(install.path(QStringLiteral("elsewhere")), menuFolder));

    ScriptedPrompts prompts(Answer::Yes);
    uninstall(install, prompts);

    QVERIFY(QFileInfo::exists(install.path(QStringLiteral("elsewhere/cardeon.desktop"))));
    // isSymLink() looks at the link and not at its target: the link itself is removed, and the
    // folder behind it keeps its file.
    QVERIFY(!QFileInfo(menuFolder).isSymLink());
}

QTEST_GUILESS_MAIN(TestUninstaller)
#include "test_uninstaller.moc"
