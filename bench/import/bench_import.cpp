// SPDX-License-Identifier: GPL-3.0-or-later
// Imports a generated package of 30,000 notes and 300,000 reviews in each of the three
// versions (deck written, history replayed into a new study database) and sets the time against
// Python's zipfile and sqlite3 merely reading the same notes and reviews, in the same run. The
// goal is at most 1.5 times Python's time; the best of three runs each. A second peer shows what
// the history alone costs in the study database: Python reading the package and writing each
// review as a row of the study database's schema, with no scheduling.

#include "import/ImportProgress.h"
#include "import/ImportReader.h"
#include "import/ImportRun.h"
#include "study/StudyClock.h"
#include "support/PackageMaker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace cardeon;

namespace {

// Writes one generated package for each version into a temporary folder and lets Python and the
// importer take turns on it, keeping the lowest time of each. A failed run is reported as -1 and
// stays the lowest, so it survives later good runs until main() checks for it. Every run has its
// own output names, numbered version times 10 plus run. The exit code is 0 only when every version
// tried meets the goal, so a script can rely on it.
constexpr int noteCount = 30'000;
constexpr int reviewsPerNote = 10;
constexpr int runs = 3;
constexpr double goal = 1.5;

// Builds the same notes and reviews for every version, with nothing random in them, so the
// versions' times can be compared.
PackageMaker::Package bigPackage(int version)
{
    PackageMaker::Package package;
    package.version = version;
    package.types = { { 1, QStringLiteral("Basic (and reversed card)"), { "Front", "Back", "Extra" } } };
    package.decks = { { 1, QStringLiteral("Default") }, { 2, QStringLiteral("Japanese::Core") } };
    package.notes.reserve(noteCount);
    // The note's number goes into all three fields, so no two notes are alike, and the fields
    // carry brackets, HTML, a sound tag and an entity as well as plain words.
    for (int note = 0; note < noteCount; ++note) {
        package.notes.push_back({ { QStringLiteral("単語%1[たんご]").arg(note),
                                      QStringLiteral("<div>word %1</div>[sound:w%1.mp3]").arg(note),
                                      QStringLiteral("例文 &amp; example<br>%1").arg(note) },
            1, 2 });
    }
    constexpr qint64 start = 1'600'000'000'000;
    constexpr qint64 day = 86'400'000;
    package.reviews.reserve(std::size_t { noteCount } * reviewsPerNote);
    for (int note = 0; note < noteCount; ++note) {
        // Notes begin one second apart. The last starts 29,999 seconds after the first, which is
        // less than a day, so reviews of different notes never share a time.
        qint64 time = start + note * 1000;
        for (int review = 0; review < reviewsPerNote; ++review) {
            // Over ten reviews this gives 3, 3, 3, 1, 4, 3, 3, 3, 3, 4, so each note's history has
            // one lapse as well as successes.
            const int ease = review % 7 == 3 ? 1 : (review % 5 == 4 ? 4 : 3);
            package.reviews.push_back({ time, note, ease, review == 0 ? 0 : 1, 0 });
            // The gaps grow by two days each time: 1, 3, 5 and so on. Review 3 is therefore on day
            // 9 and review 9 on day 81.
            time += day * (1 + review * 2);
        }
    }
    // The log in the order of its ids, as the other program keeps it.
    std::sort(package.reviews.begin(), package.reviews.end(),
        [](const auto &a, const auto &b) { return a.timeMs < b.timeMs; });
    // Makes the times strictly rising, which ids need: two reviews both at 5000 would become 5000
    // and 5001. It relies on the sort just above.
    for (std::size_t at = 1; at < package.reviews.size(); ++at)
        package.reviews[at].timeMs = std::max(package.reviews[at].timeMs, package.reviews[at - 1].timeMs + 1);
    return package;
}

// Runs the Python peer and returns the seconds it reports, or -1 after printing its errors. The
// first word of its output is the time, and the rest goes to counts as text for the report. With a
// database path it is given that as a further argument.
double pythonSeconds(const QString &package, QString &counts, const QString &studyDatabase = {})
{
    QProcess python;
    QStringList arguments { QStringLiteral(CARDEON_PYTHON_PEER), package };
    if (!studyDatabase.isEmpty())
        arguments.append(studyDatabase);
    python.start(QStringLiteral("python3"), arguments);
    if (!python.waitForFinished(300'000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 failed: %s\n", python.readAllStandardError().constData());
        return -1;
    }
    const QStringList parts = QString::fromUtf8(python.readAllStandardOutput()).split(u' ');
    counts = parts.mid(1).join(u' ').trimmed();
    return parts.value(0).toDouble();
}

// Returns the seconds for reading and finishing one import, or -1 if the reading fails. An error
// from the second stage is left in result for the caller to check.
double importSeconds(const QString &package, const QString &folder, int run, import::ImportResult &result)
{
    // A fixed time later than the last generated review, so each run replays the history against
    // the same present.
    const study::FixedStudyClock clock(study::Instant(std::chrono::milliseconds(1'800'000'000'000)));
    QElapsedTimer timer;
    timer.start();
    import::ImportProgress progress;
    const import::ImportReading reading = import::ImportReader::read(package, progress);
    if (reading.error != import::ImportError::None) {
        std::fprintf(
            stderr, "import failed: %s\n", qPrintable(import::ImportErrorText::of(reading.error, reading.detail)));
        return -1;
    }
    const double readSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    result = import::ImportRun::finish(reading.collection, {}, folder + QStringLiteral("/deck%1.csv").arg(run),
        folder + QStringLiteral("/study%1.sqlite3").arg(run), clock, progress);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    // The remainder brings back the run within its version: 21 is run 1 of version 2.
    std::printf("  run %d: read %.3f s, deck and history %.3f s\n", run % 10, readSeconds, seconds - readSeconds);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QTemporaryDir folder;
    std::printf(
        "bench_import: %d notes, %d reviews a version; best of %d runs\n", noteCount, noteCount * reviewsPerNote, runs);
    bool met = true;
    // Indexed by version, so the first entry is only a filler for 0.
    const char *names[] = { "", "collection.anki2", "collection.anki21", "collection.anki21b" };
    const QByteArray only = qgetenv("BENCH_IMPORT_VERSION");
    for (const int version : { 1, 2, 3 }) {
        // Setting the variable to 2, for example, measures the second version alone.
        if (!only.isEmpty() && only.toInt() != version)
            continue;
        const QString package = folder.filePath(QStringLiteral("big%1.apkg").arg(version));
        if (!PackageMaker::writePackage(bigPackage(version), package)) {
            std::fprintf(stderr, "cannot write the package\n");
            return 1;
        }
        // Larger than any real run, so the first result replaces it.
        double python = 1e9;
        double pythonWriting = 1e9;
        double cardeon = 1e9;
        QString counts;
        import::ImportResult result;
        for (int run = 0; run < runs; ++run) {
            python = std::min(python, pythonSeconds(package, counts));
            QString written;
            // A database name of its own for each run, so no run writes into the rows of an
            // earlier one.
            pythonWriting = std::min(pythonWriting,
                pythonSeconds(
                    package, written, folder.filePath(QStringLiteral("python%1.sqlite3").arg(version * 10 + run))));
            cardeon = std::min(cardeon, importSeconds(package, folder.path(), version * 10 + run, result));
        }
        // Zero or less means that one of the runs failed. This is checked before the ratio, which
        // would otherwise look like a very good one.
        if (python <= 0 || cardeon <= 0 || result.error != import::ImportError::None)
            return 1;
        const double ratio = cardeon / python;
        // Once a version misses, the flag stays false. The limit itself passes: 3.0 s against
        // Python's 2.0 s is 1.5 and counts as met.
        met = met && ratio <= goal;
        std::printf("%-19s python reads %s in %.3f s; cardeon imports %d pages, %d reviews replayed in %.3f s: "
                    "ratio %.2f (goal <= %.1f) %s\n",
            names[version], qPrintable(counts), python, result.pages, result.history.reviews, cardeon, ratio, goal,
            ratio <= goal ? "met" : "NOT MET");
        std::printf("%-19s python reading and writing each review into the study schema: %.3f s; cardeon: ratio %.2f\n",
            "", pythonWriting, cardeon / pythonWriting);
    }
    return met ? 0 : 1;
}
