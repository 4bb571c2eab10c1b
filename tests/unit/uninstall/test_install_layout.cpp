// SPDX-License-Identifier: GPL-3.0-or-later

#include "UninstallFixture.h"

#include "uninstall/InstallLayout.h"
#include "uninstall/UninstallEntry.h"
#include "uninstall/Uninstaller.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::uninstall;
using cardeon::test::joined;
using cardeon::test::ScriptedPrompts;
using cardeon::test::treeOf;
using cardeon::test::writeFile;

namespace {

// Files of the program folder that the tree holds now; the install copies whichever exist.
QStringList shippedFiles()
{
    // These six names are expected in every case, so an install that lacks one of them fails in
    // programFolderAndEntries(). The optional files below are added after a look at the source
    // tree.
    QStringList files { QStringLiteral("cardeon"), QStringLiteral("uninstall"), QStringLiteral("readme.txt"),
        QStringLiteral("history.txt"), QStringLiteral("copyright"), QStringLiteral("LICENSE") };
    // CARDEON_SOURCE_DIR must be a string literal, as the preprocessor joins it to the text after
    // it. The final slash is needed because the names below are appended as they are.
    const QString resources = QStringLiteral(CARDEON_SOURCE_DIR "/resources/");
    // Left is the path below resources, right the name in the program folder. The install is flat,
    // so "pages/how.html" becomes "how.html", and the crest also changes its name, to
    // "cardeon.svg".
    const std::pair<const char *, const char *> optional[]
        = { { "data.csv", "data.csv" }, { "pages/how.html", "how.html" }, { "pages/how_en.html", "how_en.html" },
              { "pages/index.html", "index.html" }, { "art/CREST.svg", "cardeon.svg" } };
    for (const auto &[source, installed] : optional) {
        if (QFileInfo::exists(resources + QLatin1String(source)))
            files.append(QLatin1String(installed));
    }
    // The list is not sorted; a caller that compares it with a folder listing has to sort both
    // sides.
    return files;
}

// A home of its own, with a desktop folder of a non-English name, and a program folder whose
// name holds characters that the menu entry must quote.
class TemporaryInstall
{
public:
    // m_root and m_environment are set up before this body runs, so home() already gives a path in
    // the temporary folder.
    TemporaryInstall()
    {
        m_environment.insert(QStringLiteral("HOME"), home());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        // Without XDG_DATA_HOME the default of $HOME/.local/share applies, which is what
        // dataHome() returns. An inherited DESTDIR would make CMake put its own prefix before the
        // install paths, away from program().
        m_environment.remove(QStringLiteral("XDG_DATA_HOME"));
        m_environment.remove(QStringLiteral("DESTDIR"));
        // The desktop folder is named here but not created, so a shortcut found there shows that
        // the install read this file and made the folder.
        writeFile(home() + QStringLiteral("/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
        // These settings exist before the install, so uninstallUndoesTheInstall() has them in its
        // first snapshot and expects them to stay.
        writeFile(home() + QStringLiteral("/.config/cardeon/cardeon.conf"), "[General]\nWinWidth=700\n");
    }

    // The path is put together on each call and nothing is created; the folder comes into being
    // when the constructor writes files below it.
    QString home() const { return m_root.filePath(QStringLiteral("home")); }
    // The name on disk holds a space, a percent sign, two quotes and a literal $HOME that nobody
    // may expand. A change here must be carried over to the Exec line expected in
    // programFolderAndEntries().
    QString program() const { return m_root.filePath(QStringLiteral("opt/cardeon 100% \"$HOME\"")); }
    QString root() const { return m_root.path(); }
    QString dataHome() const { return home() + QStringLiteral("/.local/share"); }
    QString menuEntry() const { return dataHome() + QStringLiteral("/applications/cardeon/cardeon.desktop"); }
    QString shortcut() const { return home() + QStringLiteral("/デスクトップ/cardeon.desktop"); }
    QString metainfo() const { return dataHome() + QStringLiteral("/metainfo/io.github.cardeon.cardeon.metainfo.xml"); }
    QString entry() const { return dataHome() + QStringLiteral("/cardeon/uninstall.ini"); }
    const QProcessEnvironment &environment() const { return m_environment; }

    // Runs `cmake --install` of this build tree; returns its output when it fails.
    QString run() const
    {
        QProcess cmake;
        // The child gets this environment in place of the test's own, so the real home of whoever
        // runs the test is not used through HOME.
        cmake.setProcessEnvironment(m_environment);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        // The arguments go to the program as a list, with no shell between, so the quotes and the
        // dollar in program() arrive unchanged.
        cmake.start(QStringLiteral(CARDEON_CMAKE_COMMAND),
            { QStringLiteral("--install"), QStringLiteral(CARDEON_BINARY_DIR), QStringLiteral("--prefix"), program() });
        // waitForFinished() is false both when cmake cannot be started and when two minutes pass.
        // The exit code means something only after a normal exit, hence the order of the
        // conditions.
        if (!cmake.waitForFinished(120000) || cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0)
            return QStringLiteral("cmake --install failed:\n") + QString::fromLocal8Bit(cmake.readAll());
        // Success is the empty string. Callers compare with QString(), so that a failure prints
        // cmake's output in the test log.
        return {};
    }

private:
    // The folder and all below it are deleted when the object goes out of scope, so paths taken
    // from it must not be used afterwards.
    QTemporaryDir m_root;
    // Starts as a copy of the system environment, so that PATH and the like still reach cmake; the
    // constructor then changes what concerns the user's places.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

// Gives the empty string for exit code 0, otherwise a text for the test log. A tool that is not
// installed also ends in "did not finish", because waitForFinished() fails when the start did.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000))
        return program + QStringLiteral(" did not finish");
    const QString output = QString::fromLocal8Bit(tool.readAll());
    // arg() applies to the short literal alone, so a percent sign in the tool's output is not
    // taken for a place marker.
    return tool.exitCode() == 0 ? QString() : output + QStringLiteral(" (exit %1)").arg(tool.exitCode());
}

} // namespace

// The real install step into a temporary prefix and home, and the uninstaller undoing it.
class TestInstallLayout : public QObject
{
    Q_OBJECT
private slots:
    void programFolderAndEntries();
    // Qt Test calls the slot ending in _data first, then runs the slot of the plain name once for
    // each row.
    void entriesValidate_data();
    void entriesValidate();
    void uninstallUndoesTheInstall();
    void fileChangedAfterTheInstallStaysWithTheEntry();
};

void TestInstallLayout::programFolderAndEntries()
{
    TemporaryInstall install;
    QCOMPARE(install.run(), QString());

    // The whole listing is compared, so a file too many fails the test just as a missing one does.
    QStringList installed = QDir(install.program()).entryList(QDir::Files);
    installed.sort();
    QStringList expected = shippedFiles();
    expected.sort();
    QCOMPARE(installed, expected);
    QVERIFY(QFileInfo(install.program() + QStringLiteral("/cardeon")).isExecutable());
    QVERIFY(QFileInfo(install.program() + QStringLiteral("/uninstall")).isExecutable());
    QVERIFY(QFileInfo(install.shortcut()).isExecutable());
    QVERIFY(QFileInfo::exists(install.menuEntry()));
    QVERIFY(QFileInfo::exists(install.metainfo()));

    QFile entry(install.entry());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray entryText = entry.readAll();
    // The line feeds on both sides make this a match of the full line. The folder stands there as
    // plain UTF-8, without the quoting that the menu entry needs.
    QVERIFY(entryText.contains("\nUninstallDir=" + install.program().toUtf8() + "\n"));
    // Each program file is recorded with the SHA-256 of what was installed.
    QStringList recorded;
    for (const RecordedFile &file : UninstallEntry::recordedFilesOf(entryText)) {
        QFile copy(install.program() + QLatin1Char('/') + QString::fromUtf8(file.name));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(file.sha256, QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Sha256).toHex());
        recorded.append(QString::fromUtf8(file.name));
    }
    // The recorded names must come in the order of InstallLayout::programFiles(), less the
    // optional files that this tree does not hold. Neither side is sorted, so a change of that
    // order shows up here.
    QStringList programFiles;
    for (const QString &name : InstallLayout::programFiles()) {
        if (expected.contains(name))
            programFiles.append(name);
    }
    QCOMPARE(recorded, programFiles);

    QFile menu(install.menuEntry());
    QVERIFY(menu.open(QIODevice::ReadOnly));
    const QByteArray text = menu.readAll();
    QVERIFY(text.contains("\nName[ja]="));
    QVERIFY(text.contains("\nComment[ja]="));
    QVERIFY(text.contains(
        "\nExec=\"" + install.root().toUtf8() + "/opt/cardeon 100%% \\\\\"\\\\$HOME\\\\\"/cardeon\" %f\n"));
    // A file manager's "open with" offers the program for comma and tab decks.
    QVERIFY(text.contains("\nMimeType=text/csv;text/tab-separated-values;\n"));
}

void TestInstallLayout::entriesValidate_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("which");
    QTest::newRow("menu entry") << QStringLiteral("desktop-file-validate") << QStringLiteral("menu");
    QTest::newRow("desktop shortcut") << QStringLiteral("desktop-file-validate") << QStringLiteral("shortcut");
    QTest::newRow("metainfo") << QStringLiteral("appstreamcli") << QStringLiteral("metainfo");
}

void TestInstallLayout::entriesValidate()
{
    QFETCH(QString, tool);
    QFETCH(QString, which);
    TemporaryInstall install;
    QCOMPARE(install.run(), QString());

    // Any word other than "menu" and "shortcut" selects the metainfo file, so a new row with a new
    // word needs its own branch.
    const QString file = which == QLatin1String("menu") ? install.menuEntry()
        : which == QLatin1String("shortcut")            ? install.shortcut()
                                                        : install.metainfo();
    // The option --no-net keeps the result independent of a network connection.
    const QStringList arguments = tool == QLatin1String("appstreamcli")
        ? QStringList { QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), file }
        : QStringList { file };
    QCOMPARE(runTool(tool, arguments), QString());
}

void TestInstallLayout::uninstallUndoesTheInstall()
{
    TemporaryInstall install;
    // Taken after the constructor, so it holds the settings and user-dirs.dirs but nothing of the
    // install.
    const QSet<QString> beforeInstall = treeOf(install.root());
    QCOMPARE(install.run(), QString());
    const QSet<QString> afterInstall = treeOf(install.root());

    ScriptedPrompts prompts(Answer::Yes);
    // The same environment that cmake ran with, so both sides work out the same data home and
    // desktop folder.
    Uninstaller uninstaller(UserPlaces::fromEnvironment(install.environment()), install.program(), prompts);
    const UninstallResult result = uninstaller.run();
    QCOMPARE(result.record, UninstallResult::Record::OwnFolder);
    QCOMPARE(result.filesLeft, QStringList());

    // What stays of the install: the folders above the entries, the program folder with the
    // user's deck and the uninstaller. The user's settings were there before and stay too.
    QSet<QString> kept = beforeInstall;
    const QString program = QDir(install.root()).relativeFilePath(install.program());
    for (const QString &path : afterInstall) {
        // treeOf() marks folders with a final slash. These two belong to cardeon alone and are
        // empty once their entry is gone, so they are expected to go with it.
        const bool removedFolder
            = path.endsWith(QLatin1String("applications/cardeon/")) || path.endsWith(QLatin1String("share/cardeon/"));
        // The program folder itself is listed with its slash and so counts as inside. Its name
        // below is then empty, which is no program file, and it is kept.
        const bool inProgram = path.startsWith(program + QLatin1Char('/'));
        const QString name = path.mid(program.size() + 1);
        // Inside the program folder everything but the program files is kept. Outside it the
        // folders are kept and the installed files are not; files from before the install are in
        // the set already.
        if (inProgram ? !InstallLayout::programFiles().contains(name)
                      : path.endsWith(QLatin1Char('/')) && !removedFolder)
            kept.insert(path);
    }
    QCOMPARE(joined(treeOf(install.root())), joined(kept));
    QVERIFY(QFileInfo::exists(install.program() + QStringLiteral("/uninstall")));
    QCOMPARE(prompts.told, QStringList { Uninstaller::finishedText(result) });
}

void TestInstallLayout::fileChangedAfterTheInstallStaysWithTheEntry()
{
    TemporaryInstall install;
    QCOMPARE(install.run(), QString());
    const QString readme = install.program() + QStringLiteral("/readme.txt");
    // New content means another SHA-256 than the recorded one, which is how the uninstaller can
    // tell that the file is no longer the installed one.
    QVERIFY(writeFile(readme, "my own notes\n"));

    ScriptedPrompts prompts(Answer::Yes);
    Uninstaller uninstaller(UserPlaces::fromEnvironment(install.environment()), install.program(), prompts);
    const UninstallResult result = uninstaller.run();

    QCOMPARE(result.filesLeft, QStringList { readme });
    QVERIFY(QFileInfo::exists(readme));
    QVERIFY(!QFileInfo::exists(install.program() + QStringLiteral("/cardeon")));
    // The entry outlives the run because readme.txt does, while the menu entry goes all the same.
    QVERIFY(QFileInfo::exists(install.entry()));
    QVERIFY(!QFileInfo::exists(install.menuEntry()));
}

// Runs with a core application, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source.
QTEST_GUILESS_MAIN(TestInstallLayout)
#include "test_install_layout.moc"
