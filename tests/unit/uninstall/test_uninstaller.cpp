// SPDX-License-Identifier: GPL-3.0-or-later

#include "UninstallFixture.h"

#include "uninstall/InstallLayout.h"
#include "uninstall/Uninstaller.h"

#include <QTemporaryDir>
#include <QTest>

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
    // Takes the names of the program files from InstallLayout, so a change to that list changes
    // the fixture and the expected removals together. The other paths are spelled out here and
    // again in entries(), and those two places have to agree.
    FakeInstall()
    {
        m_program = path(QStringLiteral("opt/cardeon"));
        for (const QString &name : InstallLayout::programFiles())
            writeFile(m_program + QLatin1Char('/') + name);
        // Written in addition to the listed files. The tree comparisons expect them to stay for as
        // long as programFiles() does not name them.
        for (const char *kept : { "data.csv", "uninstall", "mine.txt" })
            writeFile(m_program + QLatin1Char('/') + QLatin1String(kept));
        writeFile(path(QStringLiteral("home/Desktop/cardeon.desktop")));
        // Like other.desktop and other.metainfo.xml below, this is a neighbour in a shared folder:
        // it shows that the uninstaller picks out single files and does not clear the folder.
        writeFile(path(QStringLiteral("home/Desktop/notes.txt")));
        writeFile(path(QStringLiteral("home/.local/share/applications/cardeon/cardeon.desktop")));
        writeFile(path(QStringLiteral("home/.local/share/applications/other.desktop")));
        writeFile(path(QStringLiteral("home/.local/share/metainfo/io.github.cardeon.cardeon.metainfo.xml")));
        writeFile(path(QStringLiteral("home/.local/share/metainfo/other.metainfo.xml")));
        writeFile(path(QStringLiteral("home/.config/cardeon/cardeon.conf")));
        writeEntry("[cardeon]\nUninstallDir=" + m_program.toUtf8() + "\n");
    }

    QString path(const QString &relative) const { return m_root.filePath(relative); }
    QString root() const { return m_root.path(); }
    QString program() const { return m_program; }

    // Replaces the entry file completely, so a test can call it again to override what the
    // constructor wrote.
    void writeEntry(const QByteArray &text) const
    {
        writeFile(path(QStringLiteral("home/.local/share/cardeon/uninstall.ini")), text);
    }

    // Filled in directly, without reading an environment, so these tests do not depend on the XDG
    // rules that test_user_places.cpp covers.
    UserPlaces places() const
    {
        return { path(QStringLiteral("home/.local/share")), path(QStringLiteral("home/Desktop")) };
    }

    // Relative to the root: what an uninstall removes besides the program files.
    static QSet<QString> entries()
    {
        // Written the way treeOf() reports paths, with "/" after a folder. The folders
        // applications, metainfo and Desktop are left out because they are shared with other
        // programs and have to stay.
        return { QStringLiteral("home/Desktop/cardeon.desktop"),
            QStringLiteral("home/.local/share/applications/cardeon/"),
            QStringLiteral("home/.local/share/applications/cardeon/cardeon.desktop"),
            QStringLiteral("home/.local/share/metainfo/io.github.cardeon.cardeon.metainfo.xml"),
            QStringLiteral("home/.local/share/cardeon/"), QStringLiteral("home/.local/share/cardeon/uninstall.ini") };
    }
    QSet<QString> programFiles() const
    {
        QSet<QString> files;
        const QString folder = QDir(root()).relativeFilePath(m_program);
        for (const QString &name : InstallLayout::programFiles())
            files.insert(folder + QLatin1Char('/') + name);
        return files;
    }

    void setProgram(const QString &folder) { m_program = folder; }

private:
    QTemporaryDir m_root;
    QString m_program;
};

// Uses a new Uninstaller for each call, so a second run on the same install can know nothing but
// what it finds on disk.
UninstallResult uninstall(const FakeInstall &install, ScriptedPrompts &prompts)
{
    Uninstaller uninstaller(install.places(), prompts);
    return uninstaller.run();
}

} // namespace

// Runs the uninstaller on a FakeInstall that each test function builds for itself. Most checks
// take a snapshot with treeOf() first and compare the tree afterwards with that snapshot minus the
// expected removals, so a file deleted by mistake shows up as well as one left behind.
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

    // The question is asked exactly once, whichever answer it gets.
    QCOMPARE(prompts.asked, 1);
    QCOMPARE(result.confirmed, yes);
    // After a "no" the set is empty, so the tree has to match the snapshot completely.
    const QSet<QString> removed = yes ? install.programFiles() + FakeInstall::entries() : QSet<QString>();
    QCOMPARE(joined(treeOf(install.root())), joined(before - removed));
    // A refused uninstall ends without a closing message.
    QCOMPARE(prompts.told, yes ? QStringList { Uninstaller::finishedText(true) } : QStringList());
}

// The first run also removes uninstall.ini, the record of where the program folder is. The second
// run therefore cannot locate the folder, although it still exists with the user's files in it. It
// has to leave the tree as it is and close with the text for a folder that was not found.
void TestUninstaller::secondRunFindsNothing()
{
    FakeInstall install;
    ScriptedPrompts first(Answer::Yes);
    uninstall(install, first);
    const QSet<QString> afterFirst = treeOf(install.root());

    ScriptedPrompts second(Answer::Yes);
    const UninstallResult result = uninstall(install, second);

    QCOMPARE(joined(treeOf(install.root())), joined(afterFirst));
    QVERIFY(!result.programFolderFound);
    QCOMPARE(second.told, QStringList { Uninstaller::finishedText(false) });
}

void TestUninstaller::menuFolderWithOtherEntriesStays()
{
    FakeInstall install;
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
    // Twelve names of 23 bytes with eleven slashes make 287 bytes, and "opt/" brings it to 291
    // even before the root is added. Each single name stays short enough for common file systems,
    // so only the length of the path is put to the test.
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
    // A second program folder next to the one from the constructor. It receives the listed files
    // and nothing else, so it has to be empty after the run.
    const QString real = install.path(folder);
    QVERIFY(QDir().mkpath(real));
    for (const QString &name : InstallLayout::programFiles())
        QVERIFY(writeFile(real + QLatin1Char('/') + name));
    // Matches the row that names the folder through a link. The link is created beside the real
    // folder, and the entry then holds the path of the link.
    if (written.endsWith(QLatin1String("link")))
        QVERIFY(QFile::link(real, install.path(written)));
    install.writeEntry("UninstallDir=" + install.path(written.isEmpty() ? folder : written).toUtf8() + "\n");
    // Adds the slash by hand, so this row does not depend on whether path() keeps one at the end.
    if (written.endsWith(QLatin1Char('/')))
        install.writeEntry("UninstallDir=" + install.path(folder).toUtf8() + "/\n");

    ScriptedPrompts prompts(Answer::Yes);
    QVERIFY(uninstall(install, prompts).programFolderFound);

    QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Needed beside the line above, because the listing of a folder that no longer exists is empty
    // too. The program folder itself has to stay.
    QVERIFY(QFileInfo(real).isDir());
}

void TestUninstaller::unusableEntry_data()
{
    QTest::addColumn<QByteArray>("entry"); // "@" stands for the root folder; empty: no entry file
    QTest::newRow("relative folder") << QByteArray("UninstallDir=opt/cardeon\n");
    QTest::newRow("missing folder") << QByteArray("UninstallDir=@/opt/gone\n");
    // The path exists but is no folder, so a check for mere existence would let it through.
    QTest::newRow("a file, not a folder") << QByteArray("UninstallDir=@/opt/cardeon/readme.txt\n");
    QTest::newRow("empty value") << QByteArray("UninstallDir=\n");
    QTest::newRow("no value line") << QByteArray("[cardeon]\n");
    QTest::newRow("no entry file") << QByteArray();
}

void TestUninstaller::unusableEntry()
{
    QFETCH(QByteArray, entry);
    FakeInstall install;
    // The value is fetched as a local copy, so replacing "@" in place changes no other row. A
    // non-empty entry stays non-empty, which keeps the second isEmpty() check below valid.
    if (entry.isEmpty())
        QVERIFY(QFile::remove(install.path(QStringLiteral("home/.local/share/cardeon/uninstall.ini"))));
    else
        install.writeEntry(entry.replace('@', install.root().toUtf8()));
    // The uninstaller is started from the root, so a relative name would reach the real folder.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back right after the run and
    // before the checks, since a failed check leaves the function at once and the later tests
    // would start in a deleted folder.
    QDir::setCurrent(install.root());
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    const UninstallResult result = uninstall(install, prompts);
    QDir::setCurrent(previous);

    QVERIFY(!result.programFolderFound);
    // Even without a usable program folder the menu entry, shortcut and metainfo have to go, while
    // the program files stay. With no entry file, the then empty share/cardeon folder is still
    // expected to be removed.
    QSet<QString> removed = FakeInstall::entries();
    if (entry.isEmpty())
        removed.remove(QStringLiteral("home/.local/share/cardeon/uninstall.ini"));
    QCOMPARE(joined(treeOf(install.root())), joined(before - removed));
    QCOMPARE(prompts.told, QStringList { Uninstaller::finishedText(false) });
    // Looks for the wording itself, that the folder was not found. The line above compares
    // finishedText() with its own output and would not notice a wrong text.
    QVERIFY(prompts.told.constFirst().contains(QStringLiteral("フォルダが見つからなかった")));
}

// Each row replaces one listed program file with something else of the same name. Links are to be
// removed without touching their targets, and a real folder is to be left alone with its content.
void TestUninstaller::oddNamesInProgramFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file outside") << QStringLiteral("readme.txt") << QStringLiteral("file link");
    QTest::newRow("link to a folder outside") << QStringLiteral("how.html") << QStringLiteral("folder link");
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
    // The name has to be free before a link or a folder can take it. This also fails the row early
    // if the name is not among the files that the fixture wrote.
    QVERIFY(QFile::remove(inside));
    if (kind == QLatin1String("file link"))
        QVERIFY(writeFile(outside));
    // Writing inner.txt creates the folder around it. For the "dangling link" row neither branch
    // runs, so the target of the link never exists.
    if (kind == QLatin1String("folder link"))
        QVERIFY(writeFile(outside + QStringLiteral("/inner.txt")));
    if (kind == QLatin1String("folder"))
        QVERIFY(writeFile(inside + QStringLiteral("/inner.txt")));
    else
        QVERIFY(QFile::link(outside, inside));
    const QSet<QString> before = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    uninstall(install, prompts);

    // The plain name is no longer in the tree, so it is swapped for the form that treeOf() gives a
    // link: "opt/cardeon/readme.txt" becomes "opt/cardeon/readme.txt@". For a folder nothing is
    // put in its place, so "cardeon/" and its inner.txt are expected to stay. The targets below
    // elsewhere are not in the set either and must survive.
    QSet<QString> removed = install.programFiles() + FakeInstall::entries();
    removed.remove(QStringLiteral("opt/cardeon/") + name);
    if (kind != QLatin1String("folder"))
        removed.insert(QStringLiteral("opt/cardeon/") + name + QLatin1Char('@'));
    QCOMPARE(joined(treeOf(install.root())), joined(before - removed));
}

void TestUninstaller::menuFolderLinkIsNotFollowed()
{
    FakeInstall install;
    const QString menuFolder = install.path(QStringLiteral("home/.local/share/applications/cardeon"));
    // The real folder has to go first, as the link made below takes its name.
    QVERIFY(QDir(menuFolder).removeRecursively());
    QVERIFY(writeFile(install.path(QStringLiteral("elsewhere/cardeon.desktop"))));
    QVERIFY(QFile::link(install.path(QStringLiteral("elsewhere")), menuFolder));

    ScriptedPrompts prompts(Answer::Yes);
    uninstall(install, prompts);

    // The file behind the link has the very name that the uninstaller deletes from its menu
    // folder, so following the link would destroy it.
    QVERIFY(QFileInfo::exists(install.path(QStringLiteral("elsewhere/cardeon.desktop"))));
    // The link itself is removed. The path is given without a final slash, so the question is
    // about the link and not about the folder it points to.
    QVERIFY(!QFileInfo(menuFolder).isSymLink());
}

QTEST_GUILESS_MAIN(TestUninstaller)
#include "test_uninstaller.moc"
