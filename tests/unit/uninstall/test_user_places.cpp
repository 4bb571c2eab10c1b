// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UserPlaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::uninstall;

// The uninstaller must find the entries where the install step put them, whatever the user's
// XDG settings say.
class TestUserPlaces : public QObject
{
    Q_OBJECT
private slots:
    void places_data();
    void places();
};

void TestUserPlaces::places_data()
{
    // The "-" marker is needed because a variable that is unset and one that is set to an empty
    // value are separate cases with rows of their own.
    QTest::addColumn<QString>("dataHome"); // value of XDG_DATA_HOME; "-" leaves it unset
    QTest::addColumn<QString>("userDirs"); // content of user-dirs.dirs; "-" means no file
    QTest::addColumn<QString>("wantedData"); // "~" stands for HOME
    QTest::addColumn<QString>("wantedDesktop");

    QTest::newRow("nothing set") << "-"
                                 << "-"
                                 << "~/.local/share"
                                 << "~/Desktop";
    QTest::newRow("absolute data home") << "/srv/data"
                                        << "-"
                                        << "/srv/data"
                                        << "~/Desktop";
    // The final slash is dropped, so that paths built by adding "/..." to the result do not get a
    // double one.
    QTest::newRow("data home with trailing slash") << "/srv/data/"
                                                   << "-"
                                                   << "/srv/data"
                                                   << "~/Desktop";
    // A relative value is not resolved against the working folder; the default below HOME is used
    // instead.
    QTest::newRow("relative data home ignored") << "data"
                                                << "-"
                                                << "~/.local/share"
                                                << "~/Desktop";
    QTest::newRow("empty data home ignored") << ""
                                             << "-"
                                             << "~/.local/share"
                                             << "~/Desktop";
    // The line for another key is passed over, and $HOME at the start of the value is replaced by
    // the home folder.
    QTest::newRow("desktop below home") << "-"
                                        << "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                        << "~/.local/share"
                                        << "~/Schreibtisch";
    QTest::newRow("desktop with non-ASCII name") << "-"
                                                 << "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"
                                                 << "~/.local/share"
                                                 << "~/デスクトップ";
    // An absolute path is taken as it stands apart from its final slash. The folder is not created
    // by the test, so the result must not depend on its existence.
    QTest::newRow("absolute desktop") << "-"
                                      << "XDG_DESKTOP_DIR=\"/mnt/desk/\"\n"
                                      << "~/.local/share"
                                      << "/mnt/desk";
    // Later lines override earlier ones: A is read first and B replaces it.
    QTest::newRow("last line counts") << "-"
                                      << "XDG_DESKTOP_DIR=\"$HOME/A\"\nXDG_DESKTOP_DIR=\"$HOME/B\"\n"
                                      << "~/.local/share"
                                      << "~/B";
    QTest::newRow("commented line ignored") << "-"
                                            << "# XDG_DESKTOP_DIR=\"$HOME/A\"\n"
                                            << "~/.local/share"
                                            << "~/Desktop";
    // Treated like a line that is not there, so the result is the default desktop folder.
    QTest::newRow("relative desktop ignored") << "-"
                                              << "XDG_DESKTOP_DIR=\"Desk\"\n"
                                              << "~/.local/share"
                                              << "~/Desktop";
    // The carriage return comes after the closing quote and must neither spoil the line nor end up
    // in the path.
    QTest::newRow("Windows line ends") << "-"
                                       << "XDG_DESKTOP_DIR=\"$HOME/W\"\r\n"
                                       << "~/.local/share"
                                       << "~/W";
}

void TestUserPlaces::places()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, userDirs);
    QFETCH(QString, wantedData);
    QFETCH(QString, wantedDesktop);

    // A real folder is needed because the rows with user-dirs.dirs have that file read from disk.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Starts out empty, not from the system environment, so XDG variables of the session that runs
    // the tests cannot change the outcome. XDG_CONFIG_HOME stays unset too, which is why the file
    // below goes into .config under HOME.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    if (dataHome != QLatin1String("-"))
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    if (userDirs != QLatin1String("-")) {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config"))));
        QFile file(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text is buffered until the file object is destroyed at the end of this block. The
        // block has to end before fromEnvironment() reads the file, or it could find it empty.
        file.write(userDirs.toUtf8());
    }

    const UserPlaces places = UserPlaces::fromEnvironment(environment);
    // The temporary home has a new name in each run, so the rows write "~" and it is filled in
    // here: "~/.local/share" becomes the home path followed by "/.local/share". Rows with an
    // absolute result hold no "~" and are compared as written.
    QCOMPARE(places.dataHome, wantedData.replace(QLatin1Char('~'), home.path()));
    QCOMPARE(places.desktopFolder, wantedDesktop.replace(QLatin1Char('~'), home.path()));
}

QTEST_GUILESS_MAIN(TestUserPlaces)
#include "test_user_places.moc"
