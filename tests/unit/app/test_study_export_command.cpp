// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyService.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::study;
using namespace std::chrono_literals;

// `cardeon --study-export FILE.csv` as a user runs it, on a study database in its data folder.
class TestStudyExportCommand : public QObject
{
    Q_OBJECT

    static QProcess *run(const QTemporaryDir &home, const QStringList &arguments)
    {
        // The caller owns the returned process; the tests wrap it in a unique_ptr.
        auto *process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program looks for its data and settings under these two folders, so it works on the
        // test's own files and leaves the user's alone.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        // With no display to connect to, a successful run also shows that the export needs no
        // window system.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(CARDEON_PROGRAM), arguments);
        process->waitForFinished(60000);
        return process;
    }

private slots:
    void writesOneRowAStudiedPage()
    {
        QTemporaryDir home;
        {
            // The clock stands at 2026-03-02T10:00:00Z, so the due times expected below are ten
            // minutes after it for Good and one minute after it for Again. The block ends the
            // service's life before the program opens the same database.
            const FixedStudyClock clock(Instant(std::chrono::milliseconds(1772445600000)));
            StudyService service(home.filePath(QStringLiteral("data/cardeon/study.sqlite3")), clock);
            service.grade(
                { QStringLiteral("Greetings"), QStringLiteral("Hello"), QStringLiteral("こんにちは") }, Grade::Good);
            service.grade(
                { QStringLiteral("Greetings"), QStringLiteral("Thanks"), QStringLiteral("ありがとう") }, Grade::Again);
        }
        const QString out = home.filePath(QStringLiteral("study.csv"));
        const std::unique_ptr<QProcess> process(run(home, { QStringLiteral("--study-export"), out }));
        QCOMPARE(process->exitCode(), 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header and two rows. An empty piece after the final line break would be a fourth
        // part, but SkipEmptyParts drops it.
        QCOMPARE(lines.size(), 3);
        // Only the first five columns are compared; whatever follows the due time is left open.
        QCOMPARE(
            lines[1].section(u',', 0, 4), QStringLiteral("Greetings,Hello,こんにちは,Learning,2026-03-02T10:10:00Z"));
        QCOMPARE(
            lines[2].section(u',', 0, 4), QStringLiteral("Greetings,Thanks,ありがとう,Learning,2026-03-02T10:01:00Z"));
    }

    // Nothing studied yet: a file with the header alone, and no study database made for it.
    void withoutADatabaseWritesTheHeader()
    {
        QTemporaryDir home;
        const QString out = home.filePath(QStringLiteral("study.csv"));
        const std::unique_ptr<QProcess> process(run(home, { QStringLiteral("--study-export"), out }));
        QCOMPARE(process->exitCode(), 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("Title,1st Language,2nd Language,State,Due"));
        // This is the path where the first test puts its database for the program to find.
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("data/cardeon/study.sqlite3"))));
    }

    void anUnwritableTargetFails()
    {
        QTemporaryDir home;
        const std::unique_ptr<QProcess> process(
            run(home, { QStringLiteral("--study-export"), QStringLiteral("/nonexistent/folder/study.csv") }));
        QCOMPARE(process->exitCode(), 1);
        // The exit code alone would not tell which file failed, so the message must name it.
        QVERIFY(process->readAllStandardError().contains("/nonexistent/folder/study.csv"));
    }
};

QTEST_GUILESS_MAIN(TestStudyExportCommand)
#include "test_study_export_command.moc"
