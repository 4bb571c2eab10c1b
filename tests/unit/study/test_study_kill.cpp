// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyService.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cardeon::study;

namespace {

struct LoggedGrade
{
    int page;
    qint64 timeMs;
    bool operator==(const LoggedGrade &) const = default;
};

// The program grading in a loop, started by spawning (no fork of a threaded process), killed
// with SIGKILL after the given time.
QByteArray runAndKill(const QStringList &arguments, const QString &outputFile, int killAfterMs)
{
    std::vector<QByteArray> words;
    for (const QString &word : arguments)
        words.push_back(word.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray output = outputFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    QThread::msleep(static_cast<unsigned long>(killAfterMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    QFile file(outputFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<LoggedGrade> reported(const QByteArray &output)
{
    QList<LoggedGrade> grades;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2) // a line cut by the kill was never fully reported
            grades.append({ words[0].toInt(), words[1].toLongLong() });
    }
    return grades;
}

QList<LoggedGrade> logged(const QString &path)
{
    QList<LoggedGrade> grades;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("log"));
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            query.exec(QStringLiteral("SELECT p.first, r.time_ms FROM reviews r JOIN pages p ON p.id = r.page_id"
                                      " ORDER BY r.id"));
            while (query.next())
                grades.append({ query.value(0).toString().section(u' ', 1).toInt(), query.value(1).toLongLong() });
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("log"));
    return grades;
}

} // namespace

// A program killed while it grades loses at most the grade it was giving: every grade it was
// told was written is in the log, and every page's state is the replay of its log.
class TestStudyKill : public QObject
{
    Q_OBJECT

private slots:
    void aKillLosesAtMostTheGradeBeingGiven()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("study.sqlite3"));
        QRandomGenerator random(27);
        QList<LoggedGrade> everReported;
        qint64 startMs = 1772445600000;
        for (int run = 0; run < 20; ++run) {
            const QByteArray output = runAndKill(
                { QStringLiteral(CARDEON_GRADING_CHILD), path, QString::number(startMs), QString::number(run + 1) },
                folder.filePath(QStringLiteral("reported")), random.bounded(30, 250));
            everReported += reported(output);
            const QList<LoggedGrade> inLog = logged(path);
            QVERIFY2(inLog.size() >= everReported.size(), qPrintable(QStringLiteral("run %1").arg(run)));
            // The log is what was reported, in order, and at most one more: the grade being given.
            QCOMPARE(inLog.mid(0, everReported.size()), everReported);
            QVERIFY(inLog.size() <= everReported.size() + 1);
            everReported = inLog;
            if (!inLog.isEmpty())
                startMs = inLog.last().timeMs + 86400000;
        }
        QVERIFY(everReported.size() > 100);

        FixedStudyClock clock { Instant(std::chrono::milliseconds(startMs)) };
        StudyService service(path, clock);
        QCOMPARE(service.open(), StudyOpenOutcome::Ready);
        for (int page = 0; page < 200; ++page) {
            const PageKey key = PageKey::of(QStringLiteral("phrase %1").arg(page), QStringLiteral("言葉"));
            const QList<PastReview> history = service.history(key);
            QCOMPARE(service.state(key),
                service.scheduler().replay(std::vector<PastReview>(history.begin(), history.end())));
        }
    }
};

QTEST_GUILESS_MAIN(TestStudyKill)
#include "test_study_kill.moc"
