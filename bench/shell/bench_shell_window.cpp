// SPDX-License-Identifier: GPL-3.0-or-later

// One start of a window, timed by bench_shell_startup: "cardeon" starts the program as it
// starts for a user; "bare COUNT" starts a plain main window with COUNT child widgets. Either
// prints "ready CHILDREN" once the window has painted and the event loop is idle, then ends at
// once (nothing is stored). "figures" starts the program and answers once the status bar shows
// the study's figures instead. "study-database PATH PAGES" writes a study database of that many
// studied pages for the runs to open.
#include "app/ProgramRunner.h"
#include "shell/widgets/MainWindow.h"
#include "study/FsrsScheduler.h"
#include "study/StudyStore.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace {

// Reports once, after the first paint, when the loop has nothing left to do.
class IdleAfterPaint : public QObject
{
public:
    explicit IdleAfterPaint(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        std::printf("ready %lld\n", static_cast<long long>(m_window->findChildren<QWidget *>().size()));
        std::fflush(stdout);
        std::_Exit(0);
    }
    QWidget *m_window;
    bool m_painted = false;
};

// Reports once the study's part of the status bar has its figures.
void reportWhenFiguresShown(QWidget *window)
{
    auto *poll = new QTimer(window);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, window, [window] {
        const auto *part = window->findChild<QLabel *>(QStringLiteral("StatusPart2"));
        if (!part || part->text().isEmpty())
            return;
        std::printf("ready %lld\n", static_cast<long long>(window->findChildren<QWidget *>().size()));
        std::fflush(stdout);
        std::_Exit(0);
    });
    poll->start();
}

// A database as a learner's after long study: every page reviewed once and scheduled over the
// next month, written in a few large transactions.
int writeStudyDatabase(const QString &path, int pages)
{
    using namespace cardeon::study;
    const FsrsScheduler scheduler;
    StudyStore store(path);
    QString message;
    store.open(scheduler, message);
    const Instant now = toInstant(QDateTime::currentDateTimeUtc());
    QList<ReviewRecord> batch;
    for (int page = 0; page < pages; ++page) {
        ReviewRecord record;
        record.reviewId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        record.key = PageKey::of(QStringLiteral("phrase number %1").arg(page), QStringLiteral("語句 %1").arg(page));
        record.title = QStringLiteral("Chapter %1").arg(page / 100);
        record.time = now - std::chrono::hours(24);
        record.after.phase = CardPhase::Review;
        record.after.due = now + std::chrono::hours(24 * (page % 30));
        record.after.stability = 10;
        record.after.difficulty = 5;
        record.after.reps = 1;
        record.after.lastReview = record.time;
        record.deviceId = QStringLiteral("bench");
        batch.append(record);
        if (batch.size() == 10000 || page + 1 == pages) {
            QString error;
            if (store.write(batch, error) != StudyStore::WriteResult::Written) {
                std::fprintf(stderr, "the study database was not written: %s\n", qPrintable(error));
                return 1;
            }
            batch.clear();
        }
    }
    return 0;
}

int bareWindow(QApplication &app, int children)
{
    cardeon::app::ProgramRunner::useJapaneseFont(app);
    QMainWindow window;
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int i = 0; i < children; ++i) {
        auto *button = new QPushButton(QString::number(i), client);
        button->setGeometry((i % 10) * 50, (i / 10) * 30, 48, 28);
    }
    window.resize(600, 580);
    IdleAfterPaint idle(&window);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "study-database") == 0) {
        QCoreApplication app(argc, argv);
        return writeStudyDatabase(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "bare") == 0)
        return bareWindow(app, std::atoi(argv[2]));
    const bool figures = argc >= 2 && qstrcmp(argv[1], "figures") == 0;
    std::unique_ptr<IdleAfterPaint> idle;
    return cardeon::app::ProgramRunner::run(app, [&](cardeon::shell::MainWindow &window) {
        if (figures)
            reportWhenFiguresShown(&window);
        else
            idle = std::make_unique<IdleAfterPaint>(&window);
    });
}
