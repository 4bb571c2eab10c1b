// SPDX-License-Identifier: GPL-3.0-or-later

// How well shadowing's missed-word check works and how soon its feedback is ready. The program's
// own English voices are the learner: each of 50 everyday sentences (intelligibility-sentences.tsv,
// the kinds without digits) is said in turn by each voice, played into a virtual source of a
// private sound server (a null output's monitor) and recorded as a take, ended at the quiet after
// it. Once whole, and once with one word left out (by default its longest word, a content word;
// --cut middle leaves out the middle word instead). The check should find no missed word in at
// least 95 % of the whole takes and the left-out word in at least 90 % of the others; the
// feedback (recognizer and measures) should be ready within 1 s of the end of a 5 s take, shown
// as a ratio against that second. Usage: bench_shadowing [--quick] [--cut longest|middle]
#include "recording/PhraseRecognizer.h"
#include "recording/PhraseWords.h"
#include "recording/TakeMeasures.h"
#include "recording/TakeSoundServer.h"
#include "speech/EspeakEngine.h"
#include "support/PrivateSoundServer.h"
#include "support/SpawnedProcess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <soxr.h>

#include <algorithm>
#include <cstdio>

using namespace cardeon::recording;
using namespace cardeon::speech;

namespace {

// An upper limit, as the file may yield fewer. It also sets the quota of each kind: 50 / 4 gives
// 12.
constexpr int SentenceCount = 50;
constexpr double GoalWhole = 95.0;
constexpr double GoalCut = 90.0;
constexpr double GoalFeedbackSeconds = 1.0;
// The sink's monitor carries this name with .monitor added; playing and recording meet through it.
constexpr const char *LearnerSink = "cardeon_learner";

struct Sentence
{
    QString kind;
    QString text;
};

// Sentences are taken in file order. A file that cannot be opened gives an empty list, which main
// reports as a failure.
std::vector<Sentence> readSentences(const QString &path)
{
    QFile file(path);
    std::vector<Sentence> sentences;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sentences;
    QMap<QString, int> taken;
    while (!file.atEnd() && int(sentences.size()) < SentenceCount) {
        // Trimming removes the line end, which would otherwise become part of the sentence.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('#')) || fields.size() != 2 || fields[0] == QStringLiteral("numbers"))
            continue;
        // Turn about between the kinds, so 50 sentences hold all of them.
        if (taken[fields[0]]++ >= SentenceCount / 4)
            continue;
        // With at least three words, two are still left to say once one is taken out.
        if (PhraseWords::of(fields[1]).size() >= 3)
            sentences.push_back({ fields[0], fields[1] });
    }
    return sentences;
}

TakeSamples to16k(const RenderedSpeech &speech)
{
    // Room for the samples at the new rate, plus 64 spare for rounding; one second of sound at any
    // rate needs TakeSampleRate places. The lower bound of 1 keeps a rate of zero from dividing.
    TakeSamples out(speech.samples.size() * TakeSampleRate / std::size_t(std::max(1, speech.sampleRate)) + 64);
    std::size_t made = 0;
    // Both sides are 16-bit integers, which must be said because soxr takes floats by default.
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    soxr_oneshot(speech.sampleRate, TakeSampleRate, 1, speech.samples.data(), speech.samples.size(), nullptr,
        out.data(), out.size(), &made, &io, nullptr, nullptr);
    // The buffer was a little too long, so it is cut to what soxr really wrote; the rest would
    // count as silence.
    out.resize(made);
    return out;
}

// The phrase with one word left out, and which.
QString withoutWord(const QString &text, bool middle, int &cut)
{
    // The index handed back in cut refers to this list. Main splits the same text in the same way,
    // so there it names the left-out word. The text must hold at least one word.
    const QList<PhraseWord> words = PhraseWords::of(text);
    // Five words give index 2, and so do four, the later of the two in the middle.
    cut = int(words.size() / 2);
    if (!middle) {
        cut = 0;
        for (qsizetype i = 1; i < words.size(); ++i) {
            // Only a strictly longer word takes over, so the first of equals stays: lengths 3, 5,
            // 5 give index 1.
            if (words[i].length > words[cut].length)
                cut = int(i);
        }
    }
    QString out = text;
    out.remove(words[cut].start, words[cut].length);
    return out.simplified();
}

bool runCommand(const QStringList &command)
{
    SpawnedProcess process;
    return process.start(command, QStringLiteral("/dev/null")) && process.finish();
}

// Records one take of the learner saying these samples into the virtual source.
std::optional<TakeResult> recordTake(TakeSoundServer &server, const TakeSamples &said, const QString &rawFile)
{
    QFile file(rawFile);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    // Three tenths of a second of silence come before the first word.
    const TakeSamples lead(TakeSampleRate * 3 / 10, 0);
    // Two bytes a sample, in the machine's own byte order, which has to be the s16le that pacat is
    // told below. The file has no header.
    file.write(reinterpret_cast<const char *>(lead.data()), qint64(lead.size() * 2));
    file.write(reinterpret_cast<const char *>(said.data()), qint64(said.size() * 2));
    // Two seconds of quiet follow, so that the recorder can find the end of the speech by itself.
    const TakeSamples tail(TakeSampleRate * 2, 0);
    file.write(reinterpret_cast<const char *>(tail.data()), qint64(tail.size() * 2));
    // Closing writes out what is still buffered; pacat opens the file by its name and must find
    // all of it.
    file.close();

    std::optional<TakeResult> result;
    SpawnedProcess voice;
    QEventLoop loop;
    // The voice starts only once the take is open, so the first words are not played before anyone
    // records them.
    const auto opened = QObject::connect(&server, &TakeSoundServer::takeOpened, [&] {
        voice.start({ QStringLiteral("pacat"), QStringLiteral("--playback"),
            QStringLiteral("--device=%1").arg(QLatin1String(LearnerSink)), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(TakeSampleRate),
            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), rawFile });
    });
    // The result is copied out before the loop is ended, since the reference belongs to the
    // sender.
    const auto ended = QObject::connect(&server, &TakeSoundServer::takeEnded, [&](const TakeResult &take) {
        result = take;
        loop.quit();
    });
    // The limit is the speech plus 3 s, which covers the 2.3 s of added silence with 0.7 s to
    // spare. Two seconds of speech give a limit of 5000 ms.
    const int longest = int(said.size() * 1000 / TakeSampleRate) + 3000;
    // A way out if no end is ever announced: the loop stops 3 s after the limit and the result
    // stays empty. The timer belongs to the loop, so it cannot fire after this function has
    // returned.
    QTimer::singleShot(longest + 3000, &loop, &QEventLoop::quit);
    if (server.startTake(std::chrono::milliseconds(longest)))
        loop.exec();
    // The server lives on for the next take, while both handlers refer to variables of this call,
    // so they must be gone before it returns.
    QObject::disconnect(opened);
    QObject::disconnect(ended);
    // The take may end during the closing silence with pacat still playing, and its stream would
    // run on into the next take.
    voice.terminate();
    return result;
}

// A whole of zero counts as one, so nothing out of nothing gives 0 % and not a division by zero.
double percent(int part, int whole) { return 100.0 * part / std::max(1, whole); }

} // namespace

// The order of the set-up matters: the private server first, then its address in the environment,
// then the learner's sink as default source, and only after that the engine and the recorder. The
// exit status is 0 only if all three goals are met.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("quick"), QStringLiteral("Ten sentences only.") });
    parser.addOption({ QStringLiteral("cut"), QStringLiteral("Which word to leave out: longest or middle."),
        QStringLiteral("word"), QStringLiteral("longest") });
    parser.addOption({ QStringLiteral("in-memory"),
        QStringLiteral("Check the rendered takes without the sound server (for tuning; not the measure).") });
    parser.addOption({ QStringLiteral("skip"), QStringLiteral("The recognizer's probability of a left-out word."),
        QStringLiteral("p"), QString::number(PhraseRecognizer::DefaultSkipProbability) });
    parser.addHelpOption();
    parser.process(app);
    // Any value other than middle means the longest word.
    const bool middle = parser.value(QStringLiteral("cut")) == QStringLiteral("middle");

    std::vector<Sentence> sentences = readSentences(QStringLiteral(SHADOWING_SENTENCES));
    // The smaller size is taken because resize would otherwise fill a short list up with empty
    // sentences.
    if (parser.isSet(QStringLiteral("quick")))
        sentences.resize(std::min<std::size_t>(sentences.size(), 10));
    PrivateSoundServer soundServer;
    if (sentences.empty() || !soundServer.start()) {
        std::fprintf(stderr, "needs the sentences and a private sound server\n");
        return 1;
    }
    // PulseAudio clients look here for their server, so this has to be set before the first of
    // them connects; otherwise they would reach the user's own session.
    qputenv("PULSE_SERVER", soundServer.address().toLocal8Bit());
    const QString server = QStringLiteral("--server=%1").arg(soundServer.address());
    // A null sink plays to no device but offers what it is given as a monitor source, which makes
    // it usable as a microphone.
    runCommand({ QStringLiteral("pactl"), server, QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
        QStringLiteral("sink_name=%1").arg(QLatin1String(LearnerSink)) });
    // The recorder is given no device name below, so the monitor is made the default source.
    runCommand({ QStringLiteral("pactl"), server, QStringLiteral("set-default-source"),
        QStringLiteral("%1.monitor").arg(QLatin1String(LearnerSink)) });

    EspeakEngine engine(EspeakEngine::WithFlite);
    // Flite's US English voices and espeak-ng's US English voice, as a learner would choose them.
    QList<VoiceInfo> voices;
    for (const VoiceInfo &v : engine.voices()) {
        if (engine.synthesizerOf(v.id) == 1 || v.id == EspeakEngine::voiceIdFor("gmw/en-US"))
            voices << v;
    }
    // Skips only the playing and recording; the servers and the recognizer are still needed.
    const bool inMemory = parser.isSet(QStringLiteral("in-memory"));
    auto recognizer = PhraseRecognizer::create(
        PhraseRecognizer::defaultModelFolder(), parser.value(QStringLiteral("skip")).toDouble());
    auto takes = TakeSoundServer::connect();
    if (voices.isEmpty() || !recognizer || !takes) {
        std::fprintf(stderr, "needs the English voices, the recognizer's model and the sound server\n");
        return 1;
    }
    // The folder and the raw file in it are deleted when main returns. Each take writes the same
    // file anew.
    QTemporaryDir dir;
    const QString rawFile = dir.filePath(QStringLiteral("take.raw"));

    int wholeClean = 0;
    int cutFound = 0;
    // Counts the stricter case, where the left-out word is the only one reported; such takes are
    // counted in cutFound as well.
    int cutExact = 0;
    int recorded = 0;
    std::vector<double> feedbackSeconds;
    QMap<QString, QPair<int, int>> perVoice; // clean whole takes, found cuts
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const Sentence &s = sentences[i];
        // Voices go round by sentence, so with five voices sentence 7 gets voice 2. Both passes of
        // a sentence use the same voice, which keeps the whole and the shortened take comparable.
        const VoiceInfo &voice = voices[qsizetype(i) % voices.size()];
        // Taken from the full sentence for both passes: the recognizer must expect the left-out
        // word to be able to report it missing.
        const QStringList words = PhraseWords::spellings(PhraseWords::of(s.text));
        int cut = 0;
        const QString shortened = withoutWord(s.text, middle, cut);
        // Pass 0 says the whole sentence, pass 1 the shortened one.
        for (int pass = 0; pass < 2; ++pass) {
            const RenderedSpeech speech = engine.render({ pass == 0 ? s.text : shortened, false, voice.id, -1, -1 });
            std::optional<TakeResult> take;
            if (inMemory) {
                TakeSamples samples = to16k(speech);
                // Read before the samples are moved into the take, after which their size can no
                // longer be relied on.
                const auto length = std::int64_t(samples.size());
                // Stands in for a recording that went well: no failure, speech heard, and the
                // whole length kept.
                take = TakeResult { TakeFailure::None, std::move(samples), true, 0, length, 0, length };
            } else {
                take = recordTake(*takes, to16k(speech), rawFile);
            }
            // A lost take adds to no counter, yet the percentages are still taken of all
            // sentences, so it lowers the rate and is not passed over.
            if (!take || take->failure != TakeFailure::None || !take->heardSpeech) {
                std::printf("  no take of \"%s\"\n", qPrintable(s.text));
                continue;
            }
            ++recorded;
            // Covers the recognizer and the measures only; rendering and recording are already
            // done.
            QElapsedTimer feedback;
            feedback.start();
            const PhraseHearing hearing = recognizer->hear(words, take->kept());
            const TakeMeasures measures = TakeMeasures::of(*take, PhraseWords::spokenUnits(s.text), 0);
            feedbackSeconds.push_back(double(feedback.nsecsElapsed()) / 1e9);
            // The measures are worked out for the time they take; their values play no part here.
            Q_UNUSED(measures);
            QStringList missed;
            // The recognizer's answers are read by the index of the expected word, one for each.
            for (qsizetype w = 0; w < words.size(); ++w) {
                if (hearing.words[w] == PhraseHearing::Word::Missed)
                    missed << words[w];
            }
            if (pass == 0) {
                wholeClean += missed.isEmpty() ? 1 : 0;
                perVoice[voice.name].first += missed.isEmpty() ? 1 : 0;
                if (!missed.isEmpty())
                    std::printf("  whole, %s: \"%s\" missed %s\n", qPrintable(voice.name), qPrintable(s.text),
                        qPrintable(missed.join(QLatin1Char(' '))));
            } else {
                // Other words reported beside it do not spoil this count; they show in cutExact.
                const bool found = missed.contains(words[cut]);
                cutFound += found ? 1 : 0;
                cutExact += missed == QStringList { words[cut] } ? 1 : 0;
                perVoice[voice.name].second += found ? 1 : 0;
                // Also prints takes where the word was found together with others, to show false
                // alarms.
                if (!found || missed.size() > 1)
                    std::printf("  cut \"%s\", %s: \"%s\" missed %s\n", qPrintable(words[cut]), qPrintable(voice.name),
                        qPrintable(s.text), qPrintable(missed.join(QLatin1Char(' '))));
            }
        }
        // Shows progress sentence by sentence even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }

    // Feedback for 5 s takes: two sentences said one after the other, checked against both.
    std::vector<double> fiveSeconds;
    // Pairs do not overlap, so ten sentences give five takes and fifty would give 25, of which 20
    // are used.
    for (std::size_t i = 0; i + 1 < sentences.size() && fiveSeconds.size() < 20; i += 2) {
        QString text = sentences[i].text + QLatin1Char(' ') + sentences[i + 1].text;
        TakeSamples take = to16k(engine.render({ text, false, voices.first().id, -1, -1 }));
        // If two sentences are too short, the ones after them are added until 5 s are filled. The
        // text is rendered again as a whole each time, so it is spoken in one run.
        for (std::size_t j = i + 2; take.size() < std::size_t(5 * TakeSampleRate) && j < sentences.size(); ++j) {
            text += QLatin1Char(' ') + sentences[j].text;
            take = to16k(engine.render({ text, false, voices.first().id, -1, -1 }));
        }
        // Brings each take to exactly 5 s: longer speech is cut, shorter speech is filled up with
        // silence.
        take.resize(std::size_t(5 * TakeSampleRate), 0);
        TakeResult result { TakeFailure::None, take, true, 0, std::int64_t(take.size()), 0, std::int64_t(take.size()) };
        QElapsedTimer feedback;
        feedback.start();
        recognizer->hear(PhraseWords::spellings(PhraseWords::of(text)), result.kept());
        TakeMeasures::of(result, PhraseWords::spokenUnits(text), 4000);
        fiveSeconds.push_back(double(feedback.nsecsElapsed()) / 1e9);
    }
    // Sorted so that the median can be read from the middle and the longest time from the end.
    std::sort(feedbackSeconds.begin(), feedbackSeconds.end());
    std::sort(fiveSeconds.begin(), fiveSeconds.end());

    // Each sentence gives one whole and one shortened take, so the same number divides both
    // counts.
    const int n = int(sentences.size());
    std::printf("%d sentences, %d voices in turn, %d takes recorded through the virtual source\n", n,
        int(voices.size()), recorded);
    for (auto it = perVoice.cbegin(); it != perVoice.cend(); ++it)
        std::printf(
            "  %-28s whole takes clean %d, left-out word found %d\n", qPrintable(it.key()), it->first, it->second);
    const double clean = percent(wholeClean, n);
    const double found = percent(cutFound, n);
    std::printf(
        "whole takes with no missed word: %d of %d = %.1f %% (goal >= %.0f %%)\n", wholeClean, n, clean, GoalWhole);
    std::printf("takes with the %s word left out, that word found missing: %d of %d = %.1f %% (goal >= %.0f %%); "
                "that word alone: %d\n",
        middle ? "middle" : "longest", cutFound, n, found, GoalCut, cutExact);
    // For an even count this is the upper of the two middle values: index 50 of 100. The checks
    // for an empty list are needed because reading its last element is undefined.
    const double median = feedbackSeconds.empty() ? 0 : feedbackSeconds[feedbackSeconds.size() / 2];
    const double worst = feedbackSeconds.empty() ? 0 : feedbackSeconds.back();
    const double worstFive = fiveSeconds.empty() ? 0 : fiveSeconds.back();
    std::printf("feedback after the end of a take: median %.3f s, longest %.3f s\n", median, worst);
    std::printf("feedback after the end of a 5 s take: median %.3f s, longest %.3f s = %.2f of the 1 s goal\n",
        fiveSeconds.empty() ? 0 : fiveSeconds[fiveSeconds.size() / 2], worstFive, worstFive / GoalFeedbackSeconds);
    // The slowest of the 5 s takes decides, not the median. The limits themselves pass: 45 of 50
    // found is exactly 90 %.
    const bool met = clean >= GoalWhole && found >= GoalCut && worstFive <= GoalFeedbackSeconds;
    std::printf("%s\n", met ? "goals met" : "GOALS NOT MET");
    // The recorder's connection is closed here, while the private sound server is still running.
    takes.reset();
    recognizer.reset();
    return met ? 0 : 1;
}
