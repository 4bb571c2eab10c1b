// SPDX-License-Identifier: GPL-3.0-or-later
// The study library's speed against its goals and its peer, measured in the same run:
// - replaying 1,000,000 reviews of 50,000 pages through the scheduler, against the reference
//   scheduler (ts-fsrs on Node.js) replaying the same log; the two must reach the same states;
// - with 100,000 studied pages in a real study file: the first use (the file opened and its
//   cards read), the due pages of a deck, and a grade committed to the file.
//   bench_study [--ts-fsrs FOLDER] [--quick] [--log FILE]
// FOLDER (or $CARDEON_TS_FSRS_DIR) is a folder where `npm install ts-fsrs@5.4.2` was run; node is
// $CARDEON_NODE or the first on PATH. Without either, the peer is skipped and the bench says so.
// --log FILE keeps the replayed log (the peer's input) in FILE.

#include "study/FsrsScheduler.h"
#include "study/StudyService.h"
#include "study/StudyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace cardeon::study;
using Clock = std::chrono::steady_clock;

namespace {

// Times the study code in two parts and prints the figures, most beside a goal. The first part
// builds a log from a fixed seed, replays it three times, gives the same log to a Node.js process
// and compares each page's last state. The second writes a synthetic study file, then opens it
// through the service, lists the due pages and commits grades, with a clock the bench sets itself.
// Both parts work in one scratch folder. A missed goal is only printed and leaves the exit status
// at 0.
const Instant base { std::chrono::milliseconds(1772445600000) }; // 2026-03-02 10:00 UTC

// One review. replayPart copies the fields one by one into packed 16-byte records (4 + 8 + 4), so
// padding in this struct never reaches the log file.
struct LogEntry
{
    std::uint32_t page;
    // Whole milliseconds since the epoch. Values near 1.77e12 lie far below 2^53, so the double
    // holds them exactly and the cast to qint64 in replay loses nothing.
    double timeMs;
    std::uint32_t grade;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The limits are cumulative over a roll of 0 to 99: 10 % Again, 15 % Hard, 60 % Good, 15 % Easy. A
// roll of 24 is Hard, 25 is Good. Each call takes one number from the caller's generator and so
// shifts all later draws.
Grade randomGrade(std::mt19937_64 &random)
{
    const auto roll = random() % 100;
    return roll < 10 ? Grade::Again : roll < 25 ? Grade::Hard : roll < 85 ? Grade::Good : Grade::Easy;
}

// Each page's reviews in time order: short same-day gaps and gaps of days to months.
std::vector<LogEntry> makeLog(std::uint32_t pages, std::uint32_t reviewsPerPage)
{
    // A fixed seed and plain remainders, not the library's distributions, give the same log on
    // every run and with every standard library.
    std::mt19937_64 random(2026);
    std::vector<LogEntry> log;
    log.reserve(std::size_t(pages) * reviewsPerPage);
    for (std::uint32_t page = 0; page < pages; ++page) {
        double time = double(base.time_since_epoch().count()) + double(random() % (30ULL * 86400)) * 1000;
        for (std::uint32_t n = 0; n < reviewsPerPage; ++n) {
            // About a quarter of the gaps are 30 to 1229 seconds, the rest from one day to just
            // under 61 days, so time rises strictly within a page. The next page starts again near
            // base.
            if (n > 0)
                time += random() % 4 == 0 ? double(30 + random() % 1200) * 1000
                                          : double(86400 + random() % (60ULL * 86400)) * 1000;
            log.push_back({ page, time, std::uint32_t(randomGrade(random)) });
        }
    }
    return log;
}

// Three doubles, 24 bytes: replayPart copies the peer's file straight into an array of these, so
// the order of the fields is part of that file's format.
struct FinalState
{
    double dueMs;
    double stability;
    double difficulty;
};

// Each page's last state, and the time the replay took.
struct ReplayResult
{
    double ms;
    std::vector<FinalState> states;
};

// Relies on a page's reviews standing together: a new page number stores the running card and
// starts a blank one. For pages 0, 0, 1 the second entry continues the first card, and the third
// stores it and begins another.
ReplayResult replay(const FsrsScheduler &scheduler, const std::vector<LogEntry> &log)
{
    ReplayResult result;
    result.states.reserve(log.empty() ? 0 : log.back().page + 1);
    const auto keep = [&result](const CardState &card) {
        result.states.push_back({ double(card.due.time_since_epoch().count()), card.stability, card.difficulty });
    };
    const auto start = Clock::now();
    CardState card;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (i > 0 && log[i].page != log[i - 1].page) {
            keep(card);
            card = CardState {};
        }
        card = scheduler.next(card, Grade(log[i].grade), Instant(std::chrono::milliseconds(qint64(log[i].timeMs))));
    }
    // No further page follows to trigger the store in the loop, so the last card is kept here.
    keep(card);
    result.ms = msSince(start);
    return result;
}

// Works on a copy, so the caller's order survives the sort; the list must not be empty. The index
// is rounded down and capped at the last element: 20 values at 0.5 give index 10, the upper of the
// two middle ones, and 1000 values at 0.99 give index 990.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

// The ratio is turned so that 1 or more means met in both directions: 2.5 ms against at most 5 ms
// gives 2.00x, while a speed of 8 against at least 10 gives 0.80x and is missed.
void goalRow(const char *what, double value, const char *unit, double goal, bool atMost)
{
    const double ratio = atMost ? goal / value : value / goal;
    std::printf("  %-52s %10.2f %-3s goal %s %6.1f %-3s  %6.2fx the goal %s\n", what, value, unit,
        atMost ? "<=" : ">=", goal, unit, ratio, ratio >= 1 ? "(met)" : "(MISSED)");
}

void replayPart(const QString &tsFsrsFolder, bool quick, const QTemporaryDir &scratch, QString logFile)
{
    const std::uint32_t pages = quick ? 5000 : 50000;
    const std::vector<LogEntry> log = makeLog(pages, 20);
    std::printf("replay: %zu reviews of %u pages, fuzz on\n", log.size(), pages);
    SchedulerSettings settings;
    settings.fuzz = true;
    const FsrsScheduler scheduler(settings);
    // The states of this first run serve the comparison below; two more runs can only lower the
    // time, so the best of three counts.
    ReplayResult best = replay(scheduler, log);
    for (int run = 0; run < 2; ++run)
        best.ms = std::min(best.ms, replay(scheduler, log).ms);
    std::printf("  %-52s %10.2f ms  (%.0f reviews a second)\n", "cardeon's scheduler", best.ms,
        double(log.size()) / best.ms * 1000);

    const QString node = qEnvironmentVariableIsSet("CARDEON_NODE")
        ? qEnvironmentVariable("CARDEON_NODE")
        : QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() || tsFsrsFolder.isEmpty()
        || !QFileInfo::exists(tsFsrsFolder + QStringLiteral("/node_modules/ts-fsrs/package.json"))) {
        std::printf("  the reference scheduler was not run: %s\n",
            node.isEmpty() ? "node is not on PATH (or $CARDEON_NODE)"
                           : "no ts-fsrs found (pass --ts-fsrs FOLDER or set $CARDEON_TS_FSRS_DIR to a folder where "
                             "`npm install ts-fsrs@5.4.2` was run)");
        return;
    }
    if (logFile.isEmpty())
        logFile = scratch.filePath(QStringLiteral("replay.log"));
    QFile file(logFile);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(logFile));
    // Each record has the page at byte 0, the time at 4 and the grade at 12, in the machine's own
    // byte order. A million reviews take 16,000,000 bytes.
    QByteArray bytes(qsizetype(log.size() * 16), '\0');
    for (std::size_t i = 0; i < log.size(); ++i) {
        std::memcpy(bytes.data() + i * 16, &log[i].page, 4);
        std::memcpy(bytes.data() + i * 16 + 4, &log[i].timeMs, 8);
        std::memcpy(bytes.data() + i * 16 + 12, &log[i].grade, 4);
    }
    file.write(bytes);
    file.close();
    QProcess peer;
    const QString statesFile = scratch.filePath(QStringLiteral("states.bin"));
    peer.start(node, { QStringLiteral(CARDEON_REPLAY_SCRIPT), logFile, tsFsrsFolder, statesFile });
    if (!peer.waitForFinished(600000) || peer.exitCode() != 0) {
        std::printf("  the reference scheduler failed: %s\n", peer.readAllStandardError().constData());
        return;
    }
    const QJsonObject answer = QJsonDocument::fromJson(peer.readAllStandardOutput()).object();
    // Taken from the peer's answer, not timed here, where starting Node.js would count too. An
    // unreadable answer gives 0.
    const double peerMs = answer.value(QStringLiteral("ms")).toDouble();
    std::printf("  %-52s %10.2f ms  (%s)\n", "ts-fsrs 5.4.2 on Node.js, same log", peerMs, qPrintable(node));
    QFile statesIn(statesFile);
    const QByteArray peerStates = statesIn.open(QIODevice::ReadOnly) ? statesIn.readAll() : QByteArray();
    // This test guards the copy below: 50,000 pages need exactly 1,200,000 bytes, and a file that
    // could not be opened counts as empty.
    if (std::size_t(peerStates.size()) != best.states.size() * sizeof(FinalState)) {
        std::printf("  the reference's states were not read\n");
    } else {
        std::vector<FinalState> theirs(best.states.size());
        std::memcpy(theirs.data(), peerStates.constData(), std::size_t(peerStates.size()));
        std::size_t sameDue = 0;
        std::size_t close = 0;
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            // Due times must agree to the millisecond. Stability and difficulty may differ by a
            // ten-thousandth of the reference's value, so at a stability of 20 a difference of
            // 0.001 still matches.
            sameDue += theirs[i].dueMs == best.states[i].dueMs ? 1 : 0;
            close += std::abs(theirs[i].stability - best.states[i].stability) <= 1e-4 * theirs[i].stability
                    && std::abs(theirs[i].difficulty - best.states[i].difficulty) <= 1e-4 * theirs[i].difficulty
                ? 1
                : 0;
        }
        std::printf("  pages whose last state matches the reference's: due %zu of %zu, stability and difficulty "
                    "(1e-4) %zu of %zu\n",
            sameDue, theirs.size(), close, theirs.size());
    }
    goalRow("speed against the reference (times faster)", peerMs / best.ms, "x", 10, false);
}

void databasePart(bool quick, const QTemporaryDir &scratch)
{
    const int pages = quick ? 10000 : 100000;
    const QString path = scratch.filePath(QStringLiteral("data/cardeon/study.sqlite3"));
    const FsrsScheduler scheduler;
    std::mt19937_64 random(27);
    QList<StudyPage> deckPages;
    deckPages.reserve(pages);
    {
        // The studied pages written in one go, as an import would.
        StudyStore store(path);
        QString message;
        if (store.open(scheduler, message) != StudyOpenOutcome::Ready)
            qFatal("cannot open %s: %s", qPrintable(path), qPrintable(message));
        QList<ReviewRecord> records;
        for (int n = 0; n < pages; ++n) {
            const StudyPage page { QStringLiteral("Unit %1").arg(n / 50), QStringLiteral("phrase number %1").arg(n),
                QStringLiteral("言葉の %1 番").arg(n) };
            deckPages.append(page);
            CardState state;
            Instant time = base + std::chrono::minutes(random() % (60 * 24 * 30));
            const int reviews = 1 + int(random() % 3);
            for (int r = 0; r < reviews; ++r) {
                const Grade grade = randomGrade(random);
                // Holds the card before and after the grade. The state after becomes the next
                // record's state before, so a page's history is an unbroken chain.
                ReviewRecord record { QStringLiteral("%1-%2").arg(n).arg(r), PageKey::of(page.first, page.second),
                    page.title, time, grade, 3000, state, scheduler.next(state, grade, time), QStringLiteral("bench") };
                state = record.after;
                records.append(record);
                // The next review waits until the card is due, but at least a minute, so times
                // within a page always rise.
                time = std::max(time + std::chrono::minutes(1), state.due);
            }
        }
        QString error;
        const auto start = Clock::now();
        if (store.write(records, error) != StudyStore::WriteResult::Written)
            qFatal("cannot write the studied pages: %s", qPrintable(error));
        std::printf("study file: %d studied pages, %lld reviews, written in %.0f ms\n", pages,
            qlonglong(records.size()), msSince(start));
    }

    // First reviews fall in the 30 days after base. A clock set to day 75 keeps the work
    // independent of the day the bench is run.
    FixedStudyClock clock(base + std::chrono::days(75));
    auto start = Clock::now();
    {
        // The scope ends this service before the next one is made on the same file.
        StudyService onFirstUse(path, clock);
        onFirstUse.open();
        std::printf("  %-52s %10.2f ms\n", "first use without startOpening: opened, cards read", msSince(start));
    }
    // As the window does it: the opening starts with the window, which is shown meanwhile.
    StudyService service(path, clock);
    start = Clock::now();
    service.startOpening();
    goalRow("the GUI thread in startOpening()", msSince(start), "ms", 10, true);
    // Leaves the opening time to proceed, so the next figure shows only what the first use still
    // has to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    start = Clock::now();
    service.open();
    goalRow("the GUI thread's first use, 400 ms later", msSince(start), "ms", 10, true);
    const StudyDeck deck(deckPages);

    std::vector<double> dueTimes;
    qsizetype due = 0;
    for (int run = 0; run < 21; ++run) {
        start = Clock::now();
        due = service.duePages(deck).size();
        dueTimes.push_back(msSince(start));
    }
    std::printf("  due pages of the %d-page deck: %lld due now\n", pages, qlonglong(due));
    goalRow("due pages of a deck, the first time (finds its cards)", dueTimes.front(), "ms", 20, true);
    dueTimes.erase(dueTimes.begin());
    goalRow("due pages of a deck (median of 20 more)", percentile(dueTimes, 0.5), "ms", 20, true);

    std::vector<double> gradeTimes;
    const int grades = quick ? 200 : 1000;
    for (int n = 0; n < grades; ++n) {
        // Moves the clock before each grade, so a page drawn twice is not graded twice at the same
        // time.
        clock.advance(std::chrono::seconds(5));
        const StudyPage &page = deckPages[qsizetype(random() % std::uint64_t(pages))];
        start = Clock::now();
        const GradeResult result = service.grade(page, randomGrade(random));
        gradeTimes.push_back(msSince(start));
        if (!result.written)
            qFatal("a grade was not written: %s", qPrintable(service.takeMessages().join(u' ')));
    }
    std::printf("  %d grades, each committed to the file (synchronous=FULL) before it returns\n", grades);
    goalRow("a grade committed (median)", percentile(gradeTimes, 0.5), "ms", 5, true);
    goalRow("a grade committed (99th percentile)", percentile(gradeTimes, 0.99), "ms", 20, true);
}

} // namespace

// An option that needs a value but stands last matches no branch but the final one, which prints
// the usage and returns 2. --ts-fsrs overrides the environment variable.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString tsFsrs = qEnvironmentVariable("CARDEON_TS_FSRS_DIR");
    bool quick = false;
    QString logFile;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--ts-fsrs") && i + 1 < arguments.size())
            tsFsrs = arguments[++i];
        else if (arguments[i] == QLatin1String("--log") && i + 1 < arguments.size())
            logFile = arguments[++i];
        else if (arguments[i] == QLatin1String("--quick"))
            quick = true;
        else {
            std::fprintf(stderr, "usage: bench_study [--ts-fsrs FOLDER] [--quick] [--log FILE]\n");
            return 2;
        }
    }
    // Must outlive both parts, since its destructor removes the folder.
    const QTemporaryDir scratch;
    replayPart(tsFsrs, quick, scratch, logFile);
    databasePart(quick, scratch);
    return 0;
}
