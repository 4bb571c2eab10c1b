// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyClock.h"
#include "study/StudyService.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The data folder is a compile-time macro holding a string literal, so the path is joined by the
// compiler and the deck is found whatever the working directory is.
const QString threePages = QStringLiteral(CARDEON_TEST_DATA_DIR "/lessonexport/three-pages.csv");

// The copy of the test's environment loses the variables that lead to a screen or choose a Qt
// platform, so a program that needed a display would fail here as it would on a server. The config
// folder passed in keeps the user's own settings from changing the result.
QProcessEnvironment withoutDisplay(const QString &config)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    return environment;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell them apart also has to compare the names.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden and System bring in dot files and broken links, so a temporary file left behind by an
    // export shows up in a comparison of two folders.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        files.insert(name, contents(QDir(folder).filePath(name)));
    return files;
}

// Gives the length in seconds, or -1 when libsndfile cannot open the file. The cast comes before
// the division because both numbers are integers: 120000 frames at 48000 a second are 2.5 seconds,
// not 2.
double soundSeconds(const QString &path)
{
    // libsndfile wants the format field zero when it opens a file for reading; the braces clear
    // the whole structure.
    SF_INFO info {};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    sf_close(file);
    return double(info.frames) / info.samplerate;
}

} // namespace

// `cardeon --export-lesson` as a user runs it from a terminal or a script, without a display.
class TestLessonExportCommand : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void runs_data();
    void runs();
    void neverWritesOverTheDeckOrItsOwnFiles_data();
    void neverWritesOverTheDeckOrItsOwnFiles();
    void fullDiskKeepsTheEarlierFiles_data();
    void fullDiskKeepsTheEarlierFiles();
    void interruptLeavesNothing();
    void speaksWithTheWindowsVoices();
    void dueWritesTodaysReview_data();
    void dueWritesTodaysReview();
};

void TestLessonExportCommand::runs_data()
{
    QTest::addColumn<QStringList>("options"); // after --export-lesson OUT
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("exitCode");
    // The names stand in alphabetical order because they are compared with a sorted folder
    // listing. An empty list means that the export must leave no file at all.
    QTest::addColumn<QStringList>("written");
    // A regular expression searched for in standard error. The good rows use ^$, so even a warning
    // there fails them.
    QTest::addColumn<QString>("errors");

    const QString deck = QStringLiteral(CARDEON_TEST_DATA_DIR "/lessonexport/three-pages.csv");
    // The output name has no ending here, so --format supplies it: walk becomes walk.flac, and the
    // three subtitle files take the same stem.
    QTest::newRow("good run: sound and subtitles, named on standard output")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--format"), QStringLiteral("flac"),
               QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--pages"), QStringLiteral("2") }
        << QStringLiteral("walk") << 0
        << QStringList { QStringLiteral("walk.chapters.vtt"), QStringLiteral("walk.flac"), QStringLiteral("walk.lrc"),
               QStringLiteral("walk.vtt") }
        << QStringLiteral("^$");
    // Without --format the ending .wav decides. It is replaced, not kept, in the subtitle names:
    // walk.vtt and not walk.wav.vtt.
    QTest::newRow("format from the file's ending, random order")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--order"), QStringLiteral("random") }
        << QStringLiteral("walk.wav") << 0
        << QStringList { QStringLiteral("walk.chapters.vtt"), QStringLiteral("walk.lrc"), QStringLiteral("walk.vtt"),
               QStringLiteral("walk.wav") }
        << QStringLiteral("^$");
    // Exit code 1 stands for a well-formed command that could not be carried out; the rows with a
    // mistake in the options themselves expect 2.
    QTest::newRow("missing deck: its name on standard error, exit 1")
        << QStringList { QStringLiteral("--deck"), QStringLiteral("/nonexistent/deck.csv") } << QStringLiteral("walk")
        << 1 << QStringList {} << QStringLiteral("/nonexistent/deck\\.csv");
    QTest::newRow("unknown option: exit 2") << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--bogus") }
                                            << QStringLiteral("walk") << 2 << QStringList {} << QStringLiteral("bogus");
    QTest::newRow("unknown format: exit 2")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--format"), QStringLiteral("ogg") }
        << QStringLiteral("walk") << 2 << QStringList {} << QStringLiteral("opus, mp3, flac, wav");
    QTest::newRow("no repeats: exit 2") << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--repeat"),
        QStringLiteral("0") } << QStringLiteral("walk")
                                        << 2 << QStringList {} << QStringLiteral("--repeat");
    // The three parts of the pattern must come in this order on one line, since a dot does not
    // match a line break: the file name, the format it implies, and the format that was asked for.
    QTest::newRow("a name of one format with --format of another: exit 2")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--format"), QStringLiteral("flac") }
        << QStringLiteral("walk.wav") << 2 << QStringList {} << QStringLiteral("walk\\.wav.*WAV.*flac");
    // The number is the largest 32-bit int. Times the three pages of the deck it is 6442450941,
    // which such an int cannot hold, so the limit has to be checked without overflowing. The
    // commas in the pattern are optional because digit grouping depends on the locale.
    QTest::newRow("repeats past what a lesson holds: a message, exit 1")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--repeat"), QStringLiteral("2147483647") }
        << QStringLiteral("walk") << 1 << QStringList {} << QStringLiteral("1,?000,?000 page turns");
}

void TestLessonExportCommand::runs()
{
    QFETCH(QStringList, options);
    QFETCH(QString, out);
    QFETCH(int, exitCode);
    QFETCH(QStringList, written);
    QFETCH(QString, errors);

    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // The output has a folder of its own, apart from the config folder, so that settings the
    // program may write do not appear in the listing below.
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    QProcess program;
    program.setProcessEnvironment(environment);
    // The output name in the rows is relative, so this is what sends the files to the folder under
    // test.
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(CARDEON_PROGRAM), QStringList { QStringLiteral("--export-lesson"), out } + options);
    QVERIFY(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        program.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(err)));
    QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
    // The whole listing is compared, hidden files too, so a leftover temporary file fails the row
    // as surely as a missing subtitle file does.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), written);
    // The program is given a relative name but has to print the full path of each file it wrote.
    for (const QString &file : written)
        QVERIFY2(output.contains(QDir(folder).filePath(file)), qPrintable(output));
    // The rows that expect an error end here. The search below takes the first name that is not a
    // subtitle file and uses it unchecked, so a row that lists files must have a sound among them.
    if (written.isEmpty())
        return;
    // The sound is there and holds the lesson: at least its utterances' worth.
    const QString sound = *std::find_if(written.begin(), written.end(), [](const QString &name) {
        return !name.endsWith(QLatin1String(".vtt")) && !name.endsWith(QLatin1String(".lrc"));
    });
    SF_INFO info {};
    SNDFILE *file = sf_open(QFile::encodeName(QDir(folder).filePath(sound)).constData(), SFM_READ, &info);
    QVERIFY(file);
    sf_close(file);
    QVERIFY2(double(info.frames) / info.samplerate > 5.0, qPrintable(QString::number(info.frames)));
}

// The sound and its subtitles never take the place of the deck they are read from, nor of one
// another: the export is refused before anything is written, and the deck keeps its bytes.
void TestLessonExportCommand::neverWritesOverTheDeckOrItsOwnFiles_data()
{
    QTest::addColumn<QString>("deck"); // in the folder, a copy of a three-page deck
    QTest::addColumn<QString>("link"); // a name made a link to the deck, or empty
    QTest::addColumn<QStringList>("options"); // --export-lesson and the rest
    QTest::addColumn<QString>("errors");

    // Builds the command line with the output name first and the deck second. Both are bare names,
    // resolved in the folder the program is started in.
    const auto line = [](const char *target, const char *deck, QStringList more = {}) {
        return QStringList { QStringLiteral("--export-lesson"), QString::fromUtf8(target), QStringLiteral("--deck"),
            QString::fromUtf8(deck) }
        + more;
    };
    // The message has to name the file in danger and then say, on the same line, that it is the
    // deck.
    const QString deckItself = QStringLiteral("d\\.csv.*deck");
    // The ending .csv is no sound format, yet the row expects the refusal that speaks of the deck.
    // The next row adds --format wav, so that the ending is no longer an obstacle and the clash
    // alone stops the export.
    QTest::newRow("the deck as the sound") << "d.csv" << QString() << line("d.csv", "d.csv") << deckItself;
    QTest::newRow("the deck as the sound, with a format")
        << "d.csv" << QString() << line("d.csv", "d.csv", { QStringLiteral("--format"), QStringLiteral("wav") })
        << deckItself;
    // The two names differ, so comparing them as text would miss the clash; the link has to be
    // followed to the file it leads to.
    QTest::newRow("the deck through a symbolic link")
        << "d.csv"
        << "link.opus" << line("link.opus", "d.csv") << QStringLiteral("link\\.opus.*deck");
    // Here the sound itself harms nothing: d.opus is a new name, but its WebVTT subtitles would be
    // d.vtt, which is the deck.
    QTest::newRow("the deck as the WebVTT subtitles")
        << "d.vtt" << QString() << line("d.opus", "d.vtt") << QStringLiteral("d\\.vtt.*deck");
    QTest::newRow("the deck as the LRC subtitles")
        << "d.lrc" << QString() << line("d.opus", "d.lrc") << QStringLiteral("d\\.lrc.*deck");
    QTest::newRow("the deck as the chapters") << "d.chapters.vtt" << QString() << line("d.wav", "d.chapters.vtt")
                                              << QStringLiteral("d\\.chapters\\.vtt.*deck");
    // The message also has to mention a name with a sound ending, x.opus for x.vtt, beside the
    // name that was refused.
    const QString subtitles = QStringLiteral("subtitles.*x\\.opus");
    QTest::newRow("a sound named as its WebVTT subtitles")
        << "d.csv" << QString() << line("x.vtt", "d.csv") << QStringLiteral("x\\.vtt.*") + subtitles;
    QTest::newRow("a sound named as its LRC subtitles")
        << "d.csv" << QString() << line("x.lrc", "d.csv") << QStringLiteral("x\\.lrc.*") + subtitles;
    // Just the last ending is exchanged in the name that the message mentions: x.chapters.vtt
    // gives x.chapters.opus, not x.opus.
    QTest::newRow("a sound named as its chapters")
        << "d.csv" << QString() << line("x.chapters.vtt", "d.csv") << QStringLiteral("subtitles.*x\\.chapters\\.opus");
    // On a file system that ignores case, x.VTT and x.vtt are one file, so the clash must be found
    // whatever the case of the ending.
    QTest::newRow("a sound named as its subtitles but for case")
        << "d.csv" << QString() << line("x.VTT", "d.csv") << QStringLiteral("x\\.VTT.*") + subtitles;
}

void TestLessonExportCommand::neverWritesOverTheDeckOrItsOwnFiles()
{
    QFETCH(QString, deck);
    QFETCH(QString, link);
    QFETCH(QStringList, options);
    QFETCH(QString, errors);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(threePages, QDir(folder).filePath(deck)));
    // The link holds the bare name of the deck. A relative symbolic link is read from the folder
    // it lies in, so it leads to the copy beside it.
    if (!link.isEmpty())
        QVERIFY(QFile::link(deck, QDir(folder).filePath(link)));
    // Taken once the deck and the link are in place and before the program starts, so that any
    // file added, removed or changed later is the program's doing.
    const QMap<QString, QByteArray> before = filesIn(folder);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay(dir.filePath(QStringLiteral("config"))));
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(CARDEON_PROGRAM), options);
    QVERIFY(program.waitForFinished(60000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 1, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(err)));
    QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
    // Compares names and bytes together: a new file, a lost one and a changed one all fail here.
    // The next check ties the deck to the original data file as well.
    QCOMPARE(filesIn(folder), before);
    QCOMPARE(contents(QDir(folder).filePath(deck)), contents(threePages));
}

// With the disk full at any point of the export, it fails with a message, and the files an
// earlier export left are as they were: each new file is whole on the disk before any takes an
// earlier one's place. The disk is a small tmpfs in a mount namespace of the test's own.
void TestLessonExportCommand::fullDiskKeepsTheEarlierFiles_data()
{
    QTest::addColumn<QString>("free"); // how much of the sound fits: none, a page, half, all
    QTest::addColumn<int>("exitCode");
    QTest::newRow("nothing free") << "none" << 1;
    QTest::newRow("one page free") << "page" << 1;
    QTest::newRow("half the sound free") << "half" << 1;
    QTest::newRow("the sound free, not the subtitles") << "sound" << 1;
    QTest::newRow("room for everything") << "all" << 0;
}

void TestLessonExportCommand::fullDiskKeepsTheEarlierFiles()
{
    QFETCH(QString, free);
    QFETCH(int, exitCode);

    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    // Both exports use this same line. The output name is relative, so the working directory
    // decides which disk it lands on, while the deck is read from outside the small disk.
    const QStringList exportLine { QStringLiteral("--export-lesson"), QStringLiteral("walk.opus"),
        QStringLiteral("--deck"), threePages };
    // The size of the sound, from the same export on a disk with room.
    const QString roomy = dir.filePath(QStringLiteral("roomy"));
    QVERIFY(QDir().mkpath(roomy));
    QProcess first;
    first.setProcessEnvironment(withoutDisplay(config));
    first.setWorkingDirectory(roomy);
    first.start(QStringLiteral(CARDEON_PROGRAM), exportLine);
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    const qint64 sound = QFileInfo(QDir(roomy).filePath(QStringLiteral("walk.opus"))).size();
    // The rows need a sound of more than two pages. Then neither one page nor half the sound
    // rounded up to whole pages can hold it, and the export must run out of room.
    QVERIFY(sound > 8192);

    constexpr qint64 page = 4096;
    // A tmpfs hands out whole pages, so sizes are rounded up: 10000 bytes become 3 pages, 12288
    // bytes.
    const auto pages = [](qint64 bytes) { return (bytes + page - 1) / page * page; };
    // In alphabetical order, as the keys of the map returned by filesIn are, so that the two lists
    // can be compared directly.
    const QStringList earlier { QStringLiteral("walk.chapters.vtt"), QStringLiteral("walk.lrc"),
        QStringLiteral("walk.opus"), QStringLiteral("walk.vtt") };
    // The room left beside the earlier files; it stays 0 for the row "none". For a sound of 20000
    // bytes, "half" gives 12288 and "sound" 24576, at most one page more than the sound takes,
    // while three subtitle files still need a page each. "all" gives 64 times 20480.
    qint64 room = 0;
    if (free == QLatin1String("page"))
        room = page;
    else if (free == QLatin1String("half"))
        room = pages(sound / 2);
    else if (free == QLatin1String("sound")) // a sound differs by some bytes from run to run
        room = pages(sound + 1024);
    else if (free == QLatin1String("all"))
        room = 64 * pages(sound);
    // The earlier export's four files take a page each.
    const qint64 size = room + page * earlier.size();

    const QString disk = dir.filePath(QStringLiteral("disk"));
    // Lies outside the mounted disk, which is gone when the namespace ends, so the files copied
    // here are what the test can still look at.
    const QString kept = dir.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(disk));
    QVERIFY(QDir().mkpath(kept));
    // The script runs in the namespace: it mounts the disk, lays out the earlier files, exports,
    // and copies what is on the disk out before the namespace and its disk go away.
    const QString script = QStringLiteral("disk=$1 size=$2 kept=$3; shift 3\n"
                                          "mount -t tmpfs -o size=$size cardeon-test \"$disk\" || exit 97\n"
                                          "for name in walk.opus walk.vtt walk.lrc walk.chapters.vtt; do\n"
                                          "  printf 'earlier %s\\n' \"$name\" >\"$disk/$name\" || exit 98\n"
                                          "done\n"
                                          "cd \"$disk\" && \"$@\"\n"
                                          "code=$?\n"
                                          "cp -a \"$disk\"/. \"$kept\"/ || exit 99\n"
                                          "exit $code\n");
    // A mount namespace of its own keeps the small disk out of sight of the rest of the system,
    // and the kernel drops the mount when the last process in it ends.
    QStringList unshare { QStringLiteral("--mount") };
    // An ordinary user mounts in a user namespace of its own, where the kernel allows that.
    if (::geteuid() != 0)
        unshare.append(QStringLiteral("--map-root-user"));
    // The second "sh" in the arguments fills $0 of the script; disk, size and kept are $1 to $3.
    // After shift 3, "$@" is the program with its export line, run with its quoting intact. The
    // script's own failures use 97 to 99, apart from the program's codes, and otherwise it passes
    // on the program's code.
    QProcess program;
    program.setProcessEnvironment(withoutDisplay(config));
    program.start(QStringLiteral("unshare"),
        unshare
            + QStringList { QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), disk,
                QString::number(size), kept, QStringLiteral(CARDEON_PROGRAM) }
            + exportLine);
    QVERIFY(program.waitForFinished(120000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // unshare itself fails with 1, the same code a full disk should give, so the start of its
    // message tells the two apart. Without this, a system that forbids the namespace would look
    // like an export that failed as expected.
    if (program.exitCode() == 97 || (program.exitCode() == 1 && err.startsWith(QLatin1String("unshare:"))))
        QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here: ") + err.trimmed()));
    QVERIFY2(
        program.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(err)));
    const QMap<QString, QByteArray> after = filesIn(kept);
    // Holds for the failing rows as well: a half-written temporary file left on the disk would be
    // an extra name here.
    QCOMPARE(after.keys(), earlier);
    if (exitCode != 0) {
        // The message shows that the export failed for want of room and not for another reason
        // with the same exit code. The bytes must then be the line that the script's printf wrote,
        // such as "earlier walk.vtt".
        QVERIFY2(err.contains(QLatin1String("disk is full")), qPrintable(err));
        for (const QString &name : earlier)
            QCOMPARE(after.value(name), QByteArray("earlier ") + name.toUtf8() + '\n');
        return;
    }
    // With room the new files are whole: the same as on the roomy disk.
    for (const QString &name :
        { QStringLiteral("walk.chapters.vtt"), QStringLiteral("walk.lrc"), QStringLiteral("walk.vtt") })
        QCOMPARE(after.value(name), contents(QDir(roomy).filePath(name)));
    // The sound is compared by its length, since its bytes differ from run to run. The lower bound
    // also rules out -1, which two unreadable files would share.
    const double seconds = soundSeconds(QDir(roomy).filePath(QStringLiteral("walk.opus")));
    QVERIFY(seconds > 5.0);
    QCOMPARE(soundSeconds(QDir(kept).filePath(QStringLiteral("walk.opus"))), seconds);
}

void TestLessonExportCommand::interruptLeavesNothing()
{
    QTemporaryDir dir;
    QFile deck(dir.filePath(QStringLiteral("long.csv")));
    QVERIFY(deck.open(QIODevice::WriteOnly));
    // The number appears in the title column's neighbour and in the English text, as arg fills
    // both places marked %1, so the 300 pages all differ.
    for (int page = 0; page < 300; ++page)
        deck.write(QStringLiteral("Travel,%1,Where is the station number %1,えきはどこですか,\n").arg(page).toUtf8());
    deck.close();
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    // The display variables are left alone here, since this test is about the interrupt. LANG
    // counts only when the variables removed below, which take precedence over it, are not set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // The message is checked in the Japanese interface.
    for (const char *name : { "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(CARDEON_PROGRAM),
        { QStringLiteral("--export-lesson"), QStringLiteral("walk.opus"), QStringLiteral("--deck"), deck.fileName(),
            QStringLiteral("--repeat"), QStringLiteral("3") });
    // Interrupted early in its 900 pages of Ogg Opus (it takes half a minute and more here).
    QVERIFY(program.waitForStarted(30000));
    // A started process has not necessarily begun its export, so it gets time to do so. The check
    // that it still runs matters too: a finished export would have nothing to interrupt.
    QTest::qWait(1500);
    QCOMPARE(program.state(), QProcess::Running);
    // Sends SIGTERM on Unix. A program that does not handle it is killed by it and reported as
    // CrashExit, so the NormalExit below shows that the program ended by itself.
    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // By shell convention 130 is 128 + 2, the code for SIGINT; the program has to answer SIGTERM
    // with it as well.
    QCOMPARE(program.exitCode(), 130);
    QVERIFY(QString::fromUtf8(program.readAllStandardError()).contains(QStringLiteral("取り消しました")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The stored voices sound as the window says them: the built-in English default is Flite's most
// intelligible voice, and leaving Flite out (CARDEON_WITHOUT_FLITE=1) gives espeak-ng's instead,
// a different length for the same lesson.
void TestLessonExportCommand::speaksWithTheWindowsVoices()
{
    // Exports the deck in a fresh folder without stored settings and returns the number of frames,
    // or -1 when the program or the reading fails.
    const auto exportedFrames = [](bool withoutFlite) -> sf_count_t {
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // Removed first, so that a value set in the tester's own environment cannot leave Flite
        // out of both runs.
        environment.remove(QStringLiteral("CARDEON_WITHOUT_FLITE"));
        if (withoutFlite)
            environment.insert(QStringLiteral("CARDEON_WITHOUT_FLITE"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(CARDEON_PROGRAM),
            { QStringLiteral("--export-lesson"), QStringLiteral("walk.wav"), QStringLiteral("--deck"),
                QStringLiteral(CARDEON_TEST_DATA_DIR "/lessonexport/three-pages.csv") });
        if (!program.waitForFinished(60000) || program.exitCode() != 0)
            return -1;
        SF_INFO info {};
        SNDFILE *file
            = sf_open(QFile::encodeName(dir.filePath(QStringLiteral("walk.wav"))).constData(), SFM_READ, &info);
        if (!file)
            return -1;
        sf_close(file);
        return info.frames;
    };
    const sf_count_t withFlite = exportedFrames(false);
    const sf_count_t espeakOnly = exportedFrames(true);
    // Both lengths must be positive before they are compared: a failed run returns -1, which
    // differs from a good length and would otherwise pass as another voice.
    QVERIFY(withFlite > 0);
    QVERIFY(espeakOnly > 0);
    QVERIFY2(withFlite != espeakOnly, qPrintable(QString::number(withFlite)));
}

void TestLessonExportCommand::dueWritesTodaysReview_data()
{
    QTest::addColumn<int>("newPerDay");
    QTest::addColumn<QStringList>("spoken"); // the 1st Language texts in the subtitles, in order

    QTest::newRow("only the due page when no new page is wanted") << 0 << QStringList { "Where is the station" };
    // The new page is the third of the deck, since the second is skipped as not yet due; with a
    // limit of 1 the list ends there.
    QTest::newRow("the due page, then today's new one")
        << 1 << QStringList { "Where is the station", "How much is this" };
}

// `--export-lesson OUT --due` writes today's review: the page that is due, then as many never
// studied pages as the daily limit lets in, and never the page that is not due yet.
void TestLessonExportCommand::dueWritesTodaysReview()
{
    QFETCH(int, newPerDay);
    QFETCH(QStringList, spoken);

    QTemporaryDir dir;
    QFile deck(dir.filePath(QStringLiteral("travel.csv")));
    QVERIFY(deck.open(QIODevice::WriteOnly));
    deck.write("Travel,s,Where is the station,えきはどこですか,\n"
               "Travel,s,I would like a ticket,きっぷをください,\n"
               "Travel,s,How much is this,これはいくらですか,\n");
    deck.close();
    {
        // Two days ago the first page was forgotten (due again a minute later) and the second was
        // easy (due days from now); the third was never studied.
        const cardeon::study::FixedStudyClock twoDaysAgo(
            cardeon::study::toInstant(QDateTime::currentDateTimeUtc().addDays(-2)));
        // The path matches the XDG_DATA_HOME given to the program below, so the program reads this
        // history. The block ends before the program starts, which destroys the service first.
        cardeon::study::StudyService study(dir.filePath(QStringLiteral("data/cardeon/study.sqlite3")), twoDaysAgo);
        // The page is identified by its title and its two texts, which must be the same as in the
        // deck written above, or the grade would belong to no page in it.
        study.grade(
            { QStringLiteral("Travel"), QStringLiteral("Where is the station"), QStringLiteral("えきはどこですか") },
            cardeon::study::Grade::Again);
        QVERIFY(study
                    .grade({ QStringLiteral("Travel"), QStringLiteral("I would like a ticket"),
                               QStringLiteral("きっぷをください") },
                        cardeon::study::Grade::Easy)
                    .written);
    }
    const QString config = dir.filePath(QStringLiteral("config/cardeon"));
    QVERIFY(QDir().mkpath(config));
    QFile settings(config + QStringLiteral("/cardeon.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // QSettings keeps keys without a group under [General] in its INI files. The limit is written
    // before the program starts, since it is read from there.
    settings.write(QStringLiteral("[General]\nStudyNewPerDay=%1\n").arg(newPerDay).toUtf8());
    settings.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(CARDEON_PROGRAM),
        { QStringLiteral("--export-lesson"), QStringLiteral("review.wav"), QStringLiteral("--deck"), deck.fileName(),
            QStringLiteral("--due") });
    QVERIFY(program.waitForFinished(60000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(program.exitCode() == 0, qPrintable(err));
    // The subtitles lie beside the sound under the same stem, and their text shows which pages
    // were spoken without having to listen to the sound.
    QFile subtitles(dir.filePath(QStringLiteral("review.lrc")));
    QVERIFY(subtitles.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(subtitles.readAll());
    // Collected in deck order, then sorted by where each text first appears in the subtitles. This
    // way the comparison checks the order of the review and not just which pages are in it; a page
    // that is not due would be an extra entry.
    QStringList found;
    for (const char *text : { "Where is the station", "I would like a ticket", "How much is this" }) {
        if (lines.contains(QLatin1String(text)))
            found.append(QString::fromLatin1(text));
    }
    std::sort(found.begin(), found.end(),
        [&](const QString &a, const QString &b) { return lines.indexOf(a) < lines.indexOf(b); });
    QCOMPARE(found, spoken);
}

// Starts the tests with a QCoreApplication, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(TestLessonExportCommand)
#include "test_lesson_export_command.moc"
