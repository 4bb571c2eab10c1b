// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a deck, showing its first page and opening its Title list, each against a floor
// measured in the same run; opening the page editor, filtering in it and saving from it, against
// the reader in the same run. Generates three decks in a temporary folder and deletes them after.
#include "deck/DeckFileStore.h"
#include "deck/DeckReader.h"
#include "deck/DeckWriter.h"
#include "deck/PageTableModel.h"
#include "deck/TextDecoder.h"
#include "deck/widgets/DeckBinding.h"
#include "deck/widgets/PageEditor.h"
#include "deck/widgets/PageFilterModel.h"
#include "deck/widgets/QtDataFileDesktop.h"
#include "shell/CommandDispatcher.h"
#include "shell/SettingsStore.h"
#include "shell/UserMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cardeon;

namespace {

// Generates three decks, times each with several readers, then drives a real window and its page
// editor over the same files and prints one block of figures per deck. Timings are medians, and
// where two things are compared run by run the ratio is taken within each pair first. One Screen
// serves all the decks in turn, so each load replaces the deck before it. Memory is measured
// apart: the program starts itself again with --memory and parses the line that child prints.
// Helpers that can fail report it with a negative number, which main() checks before it prints the
// memory and Python rows.
struct DeckFile
{
    const char *name;
    QString path;
    qint64 bytes = 0;
    // Filled by the timed reader runs in main() and later compared with the byte-at-a-time
    // reader's count.
    int pages = 0;
};

// Median wall time of `runs` calls, in milliseconds.
double medianMs(int runs, const std::function<void()> &work)
{
    // Needs at least one run, since the middle element is taken without a check for an empty list.
    // With an even count it would be the upper of the two middle values; the callers here pass odd
    // counts. A count of 1 simply times one call, which main() uses to alternate the floor and the
    // reader.
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Takes its list by value because sorting reorders it, so the caller's samples keep their order.
// The list must not be empty. For 41 samples the result is the one at index 20.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Small decks take many turns, since a load of theirs lasts well under a millisecond.
int pairedRuns(bool big) { return big ? 3 : 41; }

// Stops the whole program on a failed open or a short write, because figures from a truncated deck
// would mean nothing.
void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        qFatal("cannot write %s", qPrintable(path));
}

// Builds five comma-separated fields a page. The plain form changes its Title every 40 pages, so
// 1,000 pages have 25 Titles; the mixed form changes it every 2, so 51,200 pages have 25,600,
// which is what makes the Title list long.
std::string shortDeck(int pages, bool mixed)
{
    std::string out;
    for (int page = 0; page < pages; ++page) {
        const std::string n = std::to_string(page);
        out += mixed ? "場面 " : "Title ";
        out += std::to_string(mixed ? page / 2 : page / 40);
        for (const std::string &part : { std::string(",Scene "), n, std::string(",Where is platform "), n })
            out += part;
        out += "?,";
        out += mixed ? n + "番線はどこですか。" : "Platform " + n;
        // Pages 0, 10, 20 and so on get a quoted note holding both a comma and a line feed. A
        // reader that ignores quotes would split these into extra fields and pages, and the file
        // has more line feeds than pages.
        if (mixed && page % 10 == 0)
            out += ",\"reading: " + n + "-ban-sen, polite\nsecond line of the note\"\n";
        else
            out += ",note " + n + "\n";
    }
    return out;
}

// Every field close to the 1,000-byte limit, ASCII and Japanese mixed, valid UTF-8.
std::string longDeck(int pages)
{
    // The phrase is 67 bytes in UTF-8: 31 of ASCII and 12 Japanese characters of 3 bytes each.
    const std::string phrase = "The next train leaves at nine. 次の電車は九時に出ます。";
    std::string field;
    // Only whole phrases are added, so no character is cut in the middle. Fourteen of them make
    // 938 bytes, and a fifteenth would reach 1,005. Stopping at 990 also leaves room for the
    // number of up to three digits added below, so a field stays under 1,000 bytes.
    while (field.size() + phrase.size() <= 990)
        field += phrase;
    std::string out;
    // Five fields, up to 15 digits and 5 separators come to at most 20 bytes a page beyond the
    // phrases, so the 30 allowed here avoid any regrowth of a string of about 240 MB.
    out.reserve(static_cast<std::size_t>(pages) * (field.size() * 5 + 30));
    for (int page = 0; page < pages; ++page) {
        const std::string n = std::to_string(page % 1000);
        for (int f = 0; f < 5; ++f) {
            out += field;
            out += n;
            // A comma follows the first four fields and a line feed the fifth, so the last page is
            // also ended by a line feed.
            out += f < 4 ? ',' : '\n';
        }
    }
    return out;
}

// The floor: the same file read into memory and scanned for line feeds.
int floorRead(const QString &path)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return -1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // Left uninitialised on purpose: clearing the buffer first would add a pass over the memory to
    // the floor.
    const auto bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(bytes.get(), 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
    int lines = 0;
    const char *p = bytes.get();
    // The scan ends at the bytes really read, not at the size asked for.
    const char *end = p + got;
    while ((p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
        ++lines;
        // Steps past the line feed just found; without it memchr would find the same one for ever.
        ++p;
    }
    return lines;
}

// The same grammar the plain way: one byte at a time from a buffered stream, five strings a page.
int bytewiseRead(const QString &path)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return -1;
    // Starts with one empty page, the one being filled, so the vector is always one ahead of the
    // finished pages.
    std::vector<std::array<std::string, 5>> pages(1);
    std::size_t field = 0;
    bool quoted = false;
    bool lineHasBytes = false;
    // Hides the line-end forms from the loop: CR LF arrives as a single line feed, while a CR
    // followed by something else is passed on and the byte after it is put back. The byte 0x1A
    // counts as the end of the file.
    auto next = [file]() {
        int c = std::getc(file);
        if (c == 0x1A)
            return EOF;
        if (c == '\r') {
            const int after = std::getc(file);
            if (after == '\n')
                return int('\n');
            std::ungetc(after, file);
        }
        return c;
    };
    for (int c = next(); c != EOF; c = next()) {
        // A quote is judged by the byte after it. A second quote means one literal quote, which
        // falls through and is stored; anything else flips the quoted state and is then handled
        // itself. For "a,b" followed by a line feed, the comma is stored because quoted is true,
        // and the closing quote clears it before the line feed is seen.
        if (c == '"') {
            c = next();
            if (c == EOF)
                break;
            if (c != '"')
                quoted = !quoted;
        }
        // Checked when a further byte arrives, not when the page or field is opened, so a file of
        // exactly 51,200 pages ending in a line feed is read to its end.
        if (field >= 5 || pages.size() > 51200)
            break;
        lineHasBytes = true;
        if (c == '\n' && !quoted) {
            pages.emplace_back();
            field = 0;
            lineHasBytes = false;
        } else if (c == ',' && !quoted) {
            ++field;
        } else {
            if (pages.back()[field].size() >= 1000)
                break;
            pages.back()[field] += static_cast<char>(c);
        }
    }
    std::fclose(file);
    // After a final line feed the last element is an empty page that was only opened, so it is
    // taken off. Two lines give 2 with or without a line feed at the end.
    return static_cast<int>(pages.size()) - (lineHasBytes ? 0 : 1);
}

// Python's csv module on the same file, timed inside the interpreter (its start-up excluded).
double pythonCsvMs(const QString &path)
{
    // The clock starts after the imports and stops before printing. Undecodable bytes are let
    // through by surrogateescape instead of ending the run, and newline='' leaves the line ends to
    // the csv module.
    const QString script = QStringLiteral("import csv,sys,time\n"
                                          "t=time.perf_counter()\n"
                                          "with open(sys.argv[1],newline='',encoding='utf-8',errors='surrogateescape') "
                                          "as f: n=sum(1 for _ in csv.reader(f))\n"
                                          "print((time.perf_counter()-t)*1000, n)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), { QStringLiteral("-c"), script, path });
    // Waits up to ten minutes. A python3 that cannot be started also ends up here and gives -1.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    // The output is the milliseconds, a space and the row count; only the first part is used.
    return QString::fromLatin1(python.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toDouble();
}

// Read with a buffer on the stack, so the reading itself adds nothing to the figures.
long statusKb(const char *key)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    std::array<char, 256> line {};
    long value = -1;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line.data(), static_cast<int>(line.size()), status)) {
        if (std::strncmp(line.data(), key, keyLength) == 0) {
            value = std::strtol(line.data() + keyLength, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

// Peak resident size during one load minus the size before it, in bytes; run in a fresh process
// (bench_deck --memory FILE WARMUP) so that no earlier load's memory hides in the figures.
// A tiny deck is read first so the program's own code and Qt's file machinery are paged in, then the
// peak is reset: what remains is the deck's memory.
int measureMemory(const QString &path, const QString &warmUpPath)
{
    deck::DeckReader::readFile(warmUpPath, deck::DeckReader::Options {});
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs sets the peak resident size back to the present size. Without that,
    // VmHWM could still show a peak from the warm-up.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return 1;
    // QFile buffers the write, so closing is what hands it to the kernel, and that has to come
    // before the size is taken.
    clearRefs.close();
    const long before = statusKb("VmRSS:");
    const deck::DeckReader::Result result = deck::DeckReader::readFile(path, deck::DeckReader::Options {});
    const deck::TextDecoder decoder(result.encoding);
    const long peak = statusKb("VmHWM:");
    // The kernel reports kB, hence the 1,024. The parent splits this line at its blanks, so the
    // order of the figures matters: growth, table size, then the encoding, which it does not use.
    std::printf("%lld %zu %d\n", (peak - before) * 1024LL, result.pages.memoryBytes(), int(decoder.encoding()));
    return 0;
}

// Runs measureMemory() in a child of this same executable and returns the growth in bytes, or -1
// if the child fails or prints too little. tableBytes is set only on success.
long long deckMemory(const QString &path, const QString &warmUpPath, std::size_t &tableBytes)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), path, warmUpPath });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() < 2)
        return -1;
    tableBytes = figures[1].toULongLong();
    return figures[0].toLongLong();
}

// Messages of a load are not part of what is measured.
class NoMessages : public shell::UserMessages
{
public:
    void inform(const QString &, const QString &) override { }
    // Answers yes at once, so no question can hold up a timed step while it waits for a person.
    bool confirm(const QString &) override { return true; }
};

// A window with the controls the binding needs, built without the program's own main window. It
// needs a QApplication. The binding is declared last and so is destroyed first, while the
// settings, commands, messages and window handed to it still exist; the controls are children of
// the window, which deletes them.
struct Screen
{
    QMainWindow window;
    deck::DeckBinding::Controls controls;
    shell::CommandDispatcher commands;
    std::unique_ptr<shell::SettingsStore> settings;
    NoMessages messages;
    std::unique_ptr<deck::DeckBinding> binding;

    explicit Screen(const QString &folder)
        : settings(std::make_unique<shell::SettingsStore>(folder + QStringLiteral("/bench.conf")))
    {
        window.resize(640, 520);
        controls.titleLabel = new QPushButton(&window);
        controls.titleCombo = new QComboBox(&window);
        controls.titleCombo->setGeometry(90, 10, 300, 24);
        controls.subTitleEdit = new QPlainTextEdit(&window);
        controls.subTitleEdit->setGeometry(90, 40, 500, 40);
        controls.firstEdit = new QPlainTextEdit(&window);
        controls.firstEdit->setGeometry(90, 90, 500, 100);
        controls.secondEdit = new QPlainTextEdit(&window);
        controls.secondEdit->setGeometry(90, 200, 500, 100);
        controls.memoEdit = new QPlainTextEdit(&window);
        controls.memoEdit->setGeometry(90, 310, 500, 100);
        controls.pageCounter = new QLabel(&window);
        controls.pageCounter->setGeometry(10, 480, 200, 20);
        binding = std::make_unique<deck::DeckBinding>(
            controls, *settings, commands, messages, std::make_unique<deck::QtDataFileDesktop>(), &window);
        // Set before startUp(), and names a file the benchmark does not generate.
        binding->setDefaultDataFilePath(folder + QStringLiteral("/none.csv"));
        binding->startUp();
        window.show();
        // Lets the first show and layout finish here, so they are not charged to the first deck's
        // figures.
        QApplication::processEvents();
    }
};

// Results of measureEditor(). saveMs covers the steps of a save called one by one, windowSaveMs
// the editor's own save() with the events it causes. saveRatio is the median of the runs' ratios,
// so it need not equal saveMs divided by the reader's row.
struct EditorTimes
{
    double openMs = 0;
    double keystrokeMs = 0;
    double slowestKeystrokeMs = 0;
    double saveMs = 0;
    double saveRatio = 0;
    double windowSaveMs = 0;
};

// The page editor on the deck the window shows: opened until painted, a filter typed a letter at
// a time, and a save after one change, paired with reads of the same file.
EditorTimes measureEditor(deck::DeckBinding &binding, const QString &path, int runs)
{
    EditorTimes times;
    std::vector<double> opens;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Opened anew each run, so the pointer has to be fetched again after this call.
        binding.editPages();
        deck::PageEditor *editor = binding.pageEditor();
        // repaint() paints before it returns, unlike update(), so the painting falls inside the
        // timed span.
        editor->repaint();
        QApplication::processEvents();
        opens.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        editor->reject();
        QApplication::processEvents();
        // processEvents() does not deliver deferred deletions, so they are sent by hand. Otherwise
        // closed editors waiting for deletion could pile up and weigh on the later runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    times.openMs = median(opens);

    binding.editPages();
    deck::PageEditor &editor = *binding.pageEditor();
    editor.repaint();
    std::vector<double> keystrokes;
    const QString typed = QStringLiteral("platform 12");
    for (int round = 0; round < 3; ++round) {
        // Sets the prefixes "p", "pl" and so on up to "platform 12": 11 a round, 33 samples in
        // all.
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            QElapsedTimer timer;
            timer.start();
            editor.setFilterText(typed.left(length));
            editor.table()->repaint();
            keystrokes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        // Clears the filter outside the timer, so every round begins with the full table.
        editor.setFilterText(QString());
    }
    times.keystrokeMs = median(keystrokes);
    times.slowestKeystrokeMs = *std::max_element(keystrokes.begin(), keystrokes.end());

    std::vector<double> saves;
    std::vector<double> ratios;
    std::vector<double> windowSaves;
    for (int run = 0; run < runs; ++run) {
        // Gives each run a new text, so there is a real change to save. With 9 runs the first
        // argument goes from 0 to 6 and then back to 0 and 1, where "changed 7" replaces "changed
        // 0".
        editor.setField(run % 7, 2, QStringLiteral("changed %1").arg(run));
        const deck::DeckDocument &document = editor.pages().document();
        QElapsedTimer save;
        save.start();
        const deck::DeckWriter::Result written = deck::DeckWriter::write(document);
        // The check a save makes before writing: the file on the disk against the bytes read.
        volatile bool changed
            = deck::DeckFileStore::changedSince(path, deck::DeckFileStore::seenAfterWrite(path, document.bytes()));
        (void)changed;
        // Goes to a file beside the deck, so the deck itself is still as it was for the paired
        // read that follows.
        deck::DeckFileStore::write(path + QStringLiteral(".saved"), written.bytes);
        const double saveMs = static_cast<double>(save.nsecsElapsed()) / 1e6;
        QElapsedTimer read;
        read.start();
        // The volatile variable keeps the page count in use, so the read cannot be dropped as
        // having no effect.
        volatile int pages = deck::DeckReader::readFile(path, deck::DeckReader::Options {}).pages.pageCount();
        (void)pages;
        const double readMs = static_cast<double>(read.nsecsElapsed()) / 1e6;
        saves.push_back(saveMs);
        ratios.push_back(saveMs / readMs);
        QElapsedTimer whole;
        whole.start();
        // The save through the editor writes to the deck's own file, so it comes after the read it
        // must not disturb.
        editor.save();
        QApplication::processEvents();
        windowSaves.push_back(static_cast<double>(whole.nsecsElapsed()) / 1e6);
    }
    QFile::remove(path + QStringLiteral(".saved"));
    times.saveMs = median(saves);
    times.saveRatio = median(ratios);
    times.windowSaveMs = median(windowSaves);
    editor.reject();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return times;
}

// The ratio is printed only when a name to compare with is given; without one it is ignored.
void row(const char *what, double ms, const char *against = nullptr, double ratio = 0)
{
    if (against)
        std::printf("  %-44s %10.2f ms  %6.2fx %s\n", what, ms, ratio, against);
    else
        std::printf("  %-44s %10.2f ms\n", what, ms);
}

} // namespace

int main(int argc, char **argv)
{
    // Handled before QApplication exists, so the child carries no GUI memory.
    if (argc == 4 && std::strcmp(argv[1], "--memory") == 0)
        return measureMemory(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // Has to precede the QApplication, which picks its platform when it is built. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");

    std::vector<DeckFile> decks { { "1,000 short pages", folder.filePath(QStringLiteral("short-1000.csv")) },
        { "51,200 short pages, ASCII and Japanese, quoted", folder.filePath(QStringLiteral("short-51200.csv")) },
        { "51,200 pages of fields near 1,000 bytes", folder.filePath(QStringLiteral("long-51200.csv")) } };
    writeFile(decks[0].path, shortDeck(1000, false));
    writeFile(decks[1].path, shortDeck(51200, true));
    writeFile(decks[2].path, longDeck(51200));
    const QString warmUpPath = folder.filePath(QStringLiteral("warm-up.csv"));
    // Two mixed pages are enough to touch the Japanese and the quoted paths, since page 0 has a
    // quoted note.
    writeFile(warmUpPath, shortDeck(2, true));

    Screen screen(folder.path());
    for (DeckFile &deckFile : decks) {
        deckFile.bytes = QFile(deckFile.path).size();
        // Only the deck of long fields, about 240 MB, passes this mark; the other 51,200-page deck
        // is a few megabytes. Big decks get fewer runs to keep the whole benchmark short.
        const bool big = deckFile.bytes > 100'000'000;
        const int runs = big ? 3 : 15;
        floorRead(deckFile.path); // into the page cache
        volatile int floorLines = 0;
        // Floor and reader take turns, so a change in the machine's load between them shows in
        // neither the figures nor their ratio, which is the median of the pairs' ratios.
        std::vector<double> floorTimes;
        std::vector<double> readerTimes;
        std::vector<double> ratios;
        for (int run = 0; run < pairedRuns(big); ++run) {
            // One call each, so floor and reader alternate and their quotient belongs to the same
            // moment.
            const double floorRun = medianMs(1, [&] { floorLines = floorRead(deckFile.path); });
            const double readerRun = medianMs(1, [&] {
                deckFile.pages
                    = deck::DeckReader::readFile(deckFile.path, deck::DeckReader::Options {}).pages.pageCount();
            });
            floorTimes.push_back(floorRun);
            readerTimes.push_back(readerRun);
            ratios.push_back(readerRun / floorRun);
        }
        const double floorMs = median(floorTimes);
        const double readerMs = median(readerTimes);
        const double readerRatio = median(ratios);
        const deck::DeckReader::Result sample = deck::DeckReader::readFile(deckFile.path, deck::DeckReader::Options {});
        volatile int encoding = 0;
        // Adding the result to a volatile variable keeps the check from being optimised away. The
        // text is already in memory, so no reading is included.
        const double checkMs = medianMs(runs, [&] { encoding = encoding + int(sample.pages.text().isValidUtf8()); });
        int bytewisePages = 0;
        const double bytewiseMs = medianMs(big ? 1 : 5, [&] { bytewisePages = bytewiseRead(deckFile.path); });
        // The median of a few runs, as for the other readers: one run alone swings with the machine's load.
        std::vector<double> pythonTimes;
        for (int run = 0; run < (big ? 3 : 5); ++run)
            pythonTimes.push_back(pythonCsvMs(deckFile.path));
        const double pythonMs = median(pythonTimes);

        // From a finished read to page 1 painted with its Title combo: the Title runs, the combo's
        // model and the fields; and the whole way from Open: the read, then the same.
        std::vector<double> showTimes;
        std::vector<double> openTimes;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer open;
            open.start();
            // Read again for each run because takeDeck() is given the result by move.
            deck::DeckReader::Result result = deck::DeckReader::readFile(deckFile.path, deck::DeckReader::Options {});
            QElapsedTimer timer;
            timer.start();
            // The inner timer starts after the read and the outer one before it, so a single pass
            // yields both figures.
            screen.binding->takeDeck(std::move(result), deckFile.path, ',');
            screen.window.repaint();
            showTimes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            openTimes.push_back(static_cast<double>(open.nsecsElapsed()) / 1e6);
            // Work still queued is done after both times are taken, so it falls into neither this
            // run nor the next.
            QApplication::processEvents();
        }
        const double showMs = median(showTimes);
        const double openMs = median(openTimes);
        QComboBox *combo = screen.controls.titleCombo;
        // Includes closing the list again, so each run starts from a closed one.
        const double popupMs = medianMs(runs, [&] {
            combo->showPopup();
            combo->view()->repaint();
            QApplication::processEvents();
            combo->hidePopup();
            QApplication::processEvents();
        });
        std::size_t tableBytes = 0;
        const long long memory = deckMemory(deckFile.path, warmUpPath, tableBytes);
        // The editor saves into the file: the copy it edits leaves the deck of the other figures as it is.
        const QString editedPath = deckFile.path + QStringLiteral(".edited.csv");
        // QFile::copy() refuses to overwrite, so a leftover file would make the copy fail.
        QFile::remove(editedPath);
        QFile::copy(deckFile.path, editedPath);
        // Puts the copy on the screen in place of the deck shown above, since the editor works on
        // what the window holds.
        screen.binding->loadDataFile(editedPath, ',');
        const EditorTimes editor = measureEditor(*screen.binding, editedPath, big ? 3 : 9);
        QFile::remove(editedPath);

        std::printf("%s: %d pages, %d Title entries, %.1f MB\n", deckFile.name, deckFile.pages, combo->count(),
            static_cast<double>(deckFile.bytes) / 1e6);
        // Printed only when the two readers disagree, as a sign that they did not do the same
        // work.
        if (bytewisePages != deckFile.pages)
            std::printf("  (byte-at-a-time reader counted %d pages)\n", bytewisePages);
        row("floor: read the file, scan for line feeds", floorMs);
        // Uses the median of the paired ratios, while the byte-at-a-time and Python rows divide
        // one median by another because those runs were not paired.
        row("reader, encoding check included", readerMs, "floor", readerRatio);
        row("  of which the UTF-8 check", checkMs);
        row("byte-at-a-time reader", bytewiseMs, "floor", bytewiseMs / floorMs);
        std::printf("  %-44s %10s     %6.2fx faster\n", "  reader against byte-at-a-time", "", bytewiseMs / readerMs);
        // Negative when python3 could not be run; both of its rows are then left out.
        if (pythonMs >= 0) {
            row("Python csv module", pythonMs, "floor", pythonMs / floorMs);
            std::printf("  %-44s %10s     %6.2fx faster\n", "  reader against Python csv", "", pythonMs / readerMs);
        }
        row("page 1 with the Title combo, after the read", showMs);
        row("page 1 on screen, from Open", openMs);
        row("open the Title list", popupMs);
        row("page editor open and painted", editor.openMs);
        row("page editor filter, a keystroke (median)", editor.keystrokeMs);
        row("page editor filter, slowest keystroke", editor.slowestKeystrokeMs);
        row("save after one change: write, check, replace", editor.saveMs, "reader", editor.saveRatio);
        row("  the same with the window showing the saved deck", editor.windowSaveMs);
        if (memory >= 0)
            std::printf("  %-44s %10.2f MB  %6.2fx file (table %.2fx)\n", "deck memory: peak resident growth",
                static_cast<double>(memory) / 1e6, static_cast<double>(memory) / static_cast<double>(deckFile.bytes),
                static_cast<double>(tableBytes) / static_cast<double>(deckFile.bytes));
        // Shows each deck's block as soon as it is done, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    // The goals are printed for the person reading the figures and are not compared here; the exit
    // code is 0 whether or not they are met.
    std::printf(
        "goals: reader at least 3x faster than byte-at-a-time and than Python csv; page 1 on screen within"
        " 50 ms of Open for 51,200 pages; Title list within 100 ms; memory at most 1.1x the file; page editor open"
        " within 200 ms and a filter keystroke within 50 ms for 51,200 pages; a save at most 2x the reader\n");
    return 0;
}
