// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <algorithm>

// `cardeon --export-lesson` as a user runs it from a terminal or a script, without a display.
class TestLessonExportCommand : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void interruptLeavesNothing();
    void speaksWithTheWindowsVoices();
};

void TestLessonExportCommand::runs_data()
{
    QTest::addColumn<QStringList>("options"); // after --export-lesson OUT
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("errors");

    const QString deck = QStringLiteral(CARDEON_TEST_DATA_DIR "/lessonexport/three-pages.csv");
    QTest::newRow("good run: sound and subtitles, named on standard output")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--format"), QStringLiteral("flac"),
               QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--pages"), QStringLiteral("2") }
        << QStringLiteral("walk") << 0
        << QStringList { QStringLiteral("walk.chapters.vtt"), QStringLiteral("walk.flac"), QStringLiteral("walk.lrc"),
               QStringLiteral("walk.vtt") }
        << QStringLiteral("^$");
    QTest::newRow("format from the file's ending, random order")
        << QStringList { QStringLiteral("--deck"), deck, QStringLiteral("--order"), QStringLiteral("random") }
        << QStringLiteral("walk.wav") << 0
        << QStringList { QStringLiteral("walk.chapters.vtt"), QStringLiteral("walk.lrc"), QStringLiteral("walk.vtt"),
               QStringLiteral("walk.wav") }
        << QStringLiteral("^$");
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
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(CARDEON_PROGRAM), QStringList { QStringLiteral("--export-lesson"), out } + options);
    QVERIFY(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        program.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(program.exitCode()).arg(err)));
    QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), written);
    for (const QString &file : written)
        QVERIFY2(output.contains(QDir(folder).filePath(file)), qPrintable(output));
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

void TestLessonExportCommand::interruptLeavesNothing()
{
    QTemporaryDir dir;
    QFile deck(dir.filePath(QStringLiteral("long.csv")));
    QVERIFY(deck.open(QIODevice::WriteOnly));
    for (int page = 0; page < 300; ++page)
        deck.write(QStringLiteral("Travel,%1,Where is the station number %1,えきはどこですか,\n").arg(page).toUtf8());
    deck.close();
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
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
    QTest::qWait(1500);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 130);
    QVERIFY(QString::fromUtf8(program.readAllStandardError()).contains(QStringLiteral("取り消しました")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The stored voices sound as the window says them: the built-in English default is Flite's most
// intelligible voice, and leaving Flite out (CARDEON_WITHOUT_FLITE=1) gives espeak-ng's instead,
// a different length for the same lesson.
void TestLessonExportCommand::speaksWithTheWindowsVoices()
{
    const auto exportedFrames = [](bool withoutFlite) -> sf_count_t {
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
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
    QVERIFY(withFlite > 0);
    QVERIFY(espeakOnly > 0);
    QVERIFY2(withFlite != espeakOnly, qPrintable(QString::number(withFlite)));
}

QTEST_GUILESS_MAIN(TestLessonExportCommand)
#include "test_lesson_export_command.moc"
