// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LessonExportCommand.h"

#include "app/SpeechEngineChoice.h"

#include "deck/DeckReader.h"
#include "deck/DeckRefusalText.h"
#include "deck/DisplaySettings.h"
#include "deck/PageModel.h"
#include "deck/StoredDataFile.h"
#include "lesson/LessonSettings.h"
#include "lessonexport/LessonExporter.h"
#include "lessonexport/LessonPlan.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/SettingsStore.h"
#include "speech/EspeakEngine.h"
#include "speech/VoiceSettings.h"
#include "study/StudyClock.h"
#include "study/StudyDeck.h"
#include "study/StudyService.h"
#include "study/widgets/StudyPreferences.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace cardeon::app {

namespace {

// Set by the interrupt handler. A signal handler can reach nothing but a flag like this one.
std::atomic_bool interrupted = false;

// Only sets the flag, so the signal ends nothing by itself: run() hands the flag to LessonExporter
// and turns a Cancelled outcome into exit code 130.
extern "C" void onInterrupt(int) { interrupted.store(true); }

void printLine(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Flushing each line keeps messages on standard error and results on standard output in the
    // order they were written, even when output is redirected and buffered.
    std::fflush(stream);
}

// Decides whether run() shows progress. The progress text redraws itself with a carriage return,
// which would only clutter a log file.
bool stderrIsTerminal()
{
#if defined(Q_OS_WIN)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

QString clockText(double seconds)
{
    // Rounding comes before the split into minutes and seconds, so 59.6 becomes 60 and prints
    // "1:00", not "0:60". Minutes do not roll over into hours: 3725 seconds print as "62:05".
    const long long whole = std::llround(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// The deck the command names, else the stored one, else the sample beside the program; with the
// delimiter its ending suggests, or the stored one for the stored deck.
struct DeckChoice
{
    QString path;
    char delimiter = ',';
};

DeckChoice chooseDeck(const QString &named, const shell::SettingsStore &store)
{
    const deck::StoredDataFile storedFile = deck::StoredDataFile::read(store);
    const QString &stored = storedFile.path;
    DeckChoice choice;
    choice.path = named.isEmpty() ? stored : named;
    // Reached only when neither the command line nor the settings name a deck.
    if (choice.path.isEmpty())
        choice.path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.csv"));
    // Comparing QFileInfo objects compares the files rather than the spelling of their paths, so
    // the stored deck named by a relative path still gets its stored delimiter.
    if (!stored.isEmpty() && QFileInfo(choice.path) == QFileInfo(stored)) {
        choice.delimiter = storedFile.delimiter;
    } else {
        // Lower case makes "WORDS.TSV" count as tab separated. Any other ending, or none, gives a
        // comma.
        const QString suffix = QFileInfo(choice.path).suffix().toLower();
        choice.delimiter
            = suffix == QLatin1String("tsv") || suffix == QLatin1String("tab") || suffix == QLatin1String("txt") ? '\t'
                                                                                                                 : ',';
    }
    return choice;
}

QString deckError(const deck::DeckReader::Result &result, char delimiter, const QString &path)
{
    // Where the deck went wrong, or why it could not be read, in the words the window uses.
    return deck::DeckRefusalText::detail(result, delimiter, path).simplified();
}

// Returns 1 so that a caller can report and leave in one statement; the cancelled case ignores
// that value and returns its own code.
int fail(const QString &message)
{
    printLine(stderr, QStringLiteral("cardeon: ") + message);
    return 1;
}

// Today's review of the deck as the window's review lesson takes it, from the learner's study
// database at the present time; the first `limit` of them when a limit is given.
std::vector<int> duePages(const deck::PageModel &model, const shell::SettingsStore &store, std::optional<int> limit)
{
    study::StudyPreferences preferences;
    preferences.read(store);
    const study::SystemStudyClock clock;
    study::StudyService service(study::StudyService::defaultDatabasePath(), clock);
    QList<study::StudyPage> pages;
    pages.reserve(model.pageCount());
    // Every page is added, in model order, so a position in this list is also the page number in
    // the model. The numbers in the queue are used as page numbers later, so leaving a page out
    // here would shift all that follow.
    for (int page = 0; page < model.pageCount(); ++page)
        pages.append({ model.text(page, 0), model.text(page, 2), model.text(page, 3) });
    const QList<qsizetype> queue = service.reviewQueue(study::StudyDeck(pages), preferences.newPerDay);
    // Messages from the study service are printed but do not stop the export; the queue is used as
    // it came.
    for (const QString &message : service.takeMessages())
        printLine(stderr, QStringLiteral("cardeon: ") + message);
    std::vector<int> due(queue.begin(), queue.end());
    // The cut comes after the queue is built, so its order decides which pages stay. With 12 pages
    // queued, a limit of 5 keeps the first 5 and a limit of 20 keeps all 12.
    if (limit && int(due.size()) > *limit)
        due.resize(std::size_t(*limit));
    return due;
}

} // namespace

// Works in three steps: read the deck, fill the request, then speak it into files. The engine is
// made only after the first two, so an unreadable deck or an empty review ends the command before
// any voice is needed.
int LessonExportCommand::run(const CommandLine::LessonExport &options, const shell::SettingsStore &store)
{

    deck::DisplaySettings display;
    display.read(store);
    const DeckChoice deckChoice = chooseDeck(options.deck, store);
    deck::DeckReader::Options readOptions;
    readOptions.delimiter = deckChoice.delimiter;
    readOptions.headerRow = display.headerRow != 0;
    readOptions.pageCapacity = deck::DeckReader::MaxPageCapacity;
    deck::DeckReader::Result read = deck::DeckReader::readFile(deckChoice.path, readOptions);
    if (read.status != deck::DeckReader::Status::Loaded)
        return fail(deckError(read, deckChoice.delimiter, deckChoice.path));
    deck::PageModel model;
    // Only the pages are moved out of the read result; its encoding is a separate member and is
    // still valid for the decoder.
    model.replaceDeck(std::move(read.pages), deck::TextDecoder(read.encoding));

    lessonexport::ExportRequest request;
    if (options.due) {
        // The page limit is applied inside duePages() to the review queue, while the other branch
        // counts pages from the start of the deck.
        request.pages = lessonexport::lessonPagesInOrder(model, duePages(model, store, options.pages));
        if (request.pages.empty())
            return fail(tr("%1 には今日復習するページがありません。").arg(deckChoice.path));
    } else {
        // The command line has no current page, so the span starts at index 0, the deck's first
        // page.
        const lessonexport::PageSpan span = options.pages
            ? lessonexport::pageSpan(
                lessonexport::PageRangeKind::PagesFromCurrent, 0, model.pageCount(), model.titleRuns(), *options.pages)
            : lessonexport::pageSpan(
                lessonexport::PageRangeKind::WholeDeck, 0, model.pageCount(), model.titleRuns(), 0);
        request.pages = lessonexport::lessonPages(model, span);
    }
    request.order = options.order;
    request.repeats = options.repeats;
    // Drawn anew for each run, so two exports with the same options do not share a seed.
    request.seed = std::random_device {}();
    request.settings.read(store);
    speech::VoiceSettings voices;
    voices.readIds(store);
    voices.readSpeedsAndPitches(store);
    request.voices = lessonexport::exportVoices(voices);
    request.taggedText = shell::loadSettingsBlock(store).taggedText != 0;
    request.target = QFileInfo(options.target).absoluteFilePath();
    request.deck = QFileInfo(deckChoice.path).absoluteFilePath();
    request.format = options.format;
    // Drops only the last ending: "words.v2.csv" gives the title "words.v2".
    request.title = QFileInfo(deckChoice.path).completeBaseName();

    // The voices the window speaks with, so that the stored choices sound the same here.
    const auto engine = makeSpeechEngine();
    if (engine->voices().isEmpty())
        return fail(tr("Text-To-Speechエンジンをインストールしてください。"));

    // Cleared before the handlers are installed. Clearing it afterwards could erase an interrupt
    // that had just arrived.
    interrupted = false;
    const auto previousInt = std::signal(SIGINT, onInterrupt);
    const auto previousTerm = std::signal(SIGTERM, onInterrupt);
    const bool terminal = stderrIsTerminal();
    const auto progress = [terminal](const lessonexport::ExportProgress &step) {
        if (!terminal)
            return;
        QString line = tr("\r%1/%2 ページ").arg(step.pagesDone).arg(step.pageTotal);
        // A negative value means there is no estimate, and the remaining time is left out.
        if (step.secondsLeft >= 0)
            line += tr("、残り %1").arg(clockText(step.secondsLeft));
        // The carriage return moves to the start of the line without erasing it. The three spaces
        // cover what a longer text left behind, as when "10:00" is followed by "9:59".
        const QByteArray bytes = (line + QStringLiteral("   ")).toLocal8Bit();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
        std::fflush(stderr);
    };
    const lessonexport::ExportOutcome outcome
        = lessonexport::LessonExporter::run(request, *engine, interrupted, progress);
    // The earlier handlers come back as soon as the exporter returns, so an interrupt during the
    // final output acts as it did before the export.
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    // The progress text has no line end of its own; without this one the next message would be
    // written onto it.
    if (terminal)
        std::fputs("\n", stderr);

    switch (outcome.status) {
    case lessonexport::ExportOutcome::Status::Written:
        printLine(stdout, tr("%n ページ、音の長さ %1:", "", outcome.pages).arg(clockText(outcome.seconds)));
        for (const QString &file : outcome.files)
            printLine(stdout, file);
        return 0;
    case lessonexport::ExportOutcome::Status::Cancelled:
        fail(outcome.message);
        // 130 is the shell convention for a program ended by an interrupt, 128 plus signal number
        // 2. SIGTERM sets the same flag and so gives the same code.
        return 130;
    case lessonexport::ExportOutcome::Status::Failed:
        break;
    }
    return fail(outcome.message);
}

} // namespace cardeon::app
