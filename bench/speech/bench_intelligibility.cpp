// SPDX-License-Identifier: GPL-3.0-or-later

// How well an independent listener understands each English voice: every voice reads the same
// everyday sentences (intelligibility-sentences.tsv, of several kinds) through the real engine
// into memory; pocketsphinx (US English model) writes down what it hears, and the word error rate
// against the text ranks the voices. Each rate comes with a 95 % interval from a bootstrap over
// the sentences, overall and for each kind, and each voice is compared with the next on the same
// resamples, so the ranking shows where it is settled and where within the sentences' noise. Fails
// when the default English voice is above the goal of 5 %, or when another voice is surely
// better. Usage: bench_intelligibility [--quick] [--verbose] [--threads N] [--sentences FILE]
// (--quick reads two sentences of each kind; --verbose shows what was heard wrong).
#include "speech/EspeakEngine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <pocketsphinx.h>
#include <soxr.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using namespace cardeon::speech;

namespace {

constexpr int Resamples = 2000;
constexpr std::uint32_t BootstrapSeed = 20261231;
constexpr double GoalPercent = 5.0;
constexpr int QuietMilliseconds = 300;

struct Sentence
{
    QString kind;
    QString text; // as a deck holds it, and as the engine reads it
    QStringList reference; // the words a listener should hear
};

// What the recognizer made of one sentence in one voice.
struct Hearing
{
    int words = 0;
    int errors = 0;
    QString heard;
};

struct Interval
{
    double low = 0;
    double high = 0;
};

// One spelling for what is said alike, on both the text's and the recognizer's side: the
// recognizer writes "you're" or "you are", "mr" or "mister", either of which is right.
const QHash<QString, QString> &sameWords()
{
    static const QHash<QString, QString> words {
        { "i'm", "i am" },
        { "i'll", "i will" },
        { "i've", "i have" },
        { "i'd", "i would" },
        { "you're", "you are" },
        { "you'll", "you will" },
        { "you've", "you have" },
        { "we're", "we are" },
        { "we'll", "we will" },
        { "we've", "we have" },
        { "they're", "they are" },
        { "they'll", "they will" },
        { "it's", "it is" },
        { "that's", "that is" },
        { "what's", "what is" },
        { "there's", "there is" },
        { "he's", "he is" },
        { "she's", "she is" },
        { "let's", "let us" },
        { "don't", "do not" },
        { "doesn't", "does not" },
        { "didn't", "did not" },
        { "can't", "can not" },
        { "cannot", "can not" },
        { "won't", "will not" },
        { "isn't", "is not" },
        { "aren't", "are not" },
        { "wasn't", "was not" },
        { "weren't", "were not" },
        { "couldn't", "could not" },
        { "wouldn't", "would not" },
        { "shouldn't", "should not" },
        { "haven't", "have not" },
        { "hasn't", "has not" },
        { "mister", "mr" },
        { "missus", "mrs" },
        { "doctor", "dr" },
        { "cancelled", "canceled" },
        { "okay", "ok" },
    };
    return words;
}

QStringList wordsOf(const QString &text)
{
    static const QRegularExpression notWord(QStringLiteral("[^a-z' ]"));
    static const QRegularExpression quote(QStringLiteral("(^'+|'+$)"));
    QStringList words;
    for (QString &w :
        text.toLower().replace(notWord, QStringLiteral(" ")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        w.remove(quote); // a plural's possessive ("grandparents'") is heard as the plain word
        if (!w.isEmpty())
            words << sameWords().value(w, w).split(QLatin1Char(' '));
    }
    return words;
}

// Lines of "kind<TAB>text[<TAB>words heard]"; blank lines and lines starting with '#' are skipped.
std::optional<std::vector<Sentence>> readSentences(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    std::vector<Sentence> sentences;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString said = fields.size() == 3 ? fields[2] : fields.value(1);
        if (fields.size() < 2 || fields.size() > 3 || fields[0].isEmpty() || wordsOf(said).isEmpty()) {
            error = QStringLiteral("%1:%2: expected a kind, a tab, a sentence and optionally a tab and the words heard")
                        .arg(path)
                        .arg(lineNumber);
            return std::nullopt;
        }
        sentences.push_back({ fields[0], fields[1], wordsOf(said) });
    }
    if (sentences.empty()) {
        error = QStringLiteral("%1: no sentences").arg(path);
        return std::nullopt;
    }
    return sentences;
}

// The first few sentences of each kind, in the file's order.
std::vector<Sentence> firstOfEachKind(const std::vector<Sentence> &sentences, int perKind)
{
    QMap<QString, int> taken;
    std::vector<Sentence> chosen;
    for (const Sentence &s : sentences) {
        if (taken[s.kind]++ < perKind)
            chosen.push_back(s);
    }
    return chosen;
}

// Substitutions, deletions and insertions that turn the reference into the hypothesis.
int editDistance(const QStringList &reference, const QStringList &hypothesis)
{
    // One row of the usual distance table is enough. After round i, row[j] is the cost of turning
    // the first i reference words into the first j heard words. It starts as the row for no
    // reference words, where j heard words cost j insertions.
    std::vector<int> row(std::size_t(hypothesis.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= reference.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the loop has already overwritten by the
        // time it is needed.
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= hypothesis.size(); ++j) {
            const int above = row[std::size_t(j)];
            const int cost = reference[i - 1] == hypothesis[j - 1] ? 0 : 1;
            // The three choices are a deletion, an insertion, and a match or substitution. For
            // "the last bus" heard as "the bus" the row goes from 0 1 2 to 1 0 1, then 2 1 1, then
            // 3 2 1, so the distance is 1.
            row[std::size_t(j)] = std::min({ above + 1, row[std::size_t(j - 1)] + 1, diagonal + cost });
            diagonal = above;
        }
    }
    // When nothing was heard the row has a single cell, which ends as the number of reference
    // words: each one counts as deleted.
    return row.back();
}

// Brings mono samples to the 16 kHz at which the recognizer is fed. The rate must be above zero,
// because it divides the buffer size.
std::vector<std::int16_t> to16k(const std::vector<std::int16_t> &samples, int rate)
{
    // The division rounds down, so 64 samples of room are added. One second at 22050 Hz gives
    // 16000 + 64 places; the resize below then cuts the buffer to what was really made.
    std::vector<std::int16_t> out(samples.size() * 16000 / std::size_t(rate) + 64);
    std::size_t made = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    soxr_oneshot(
        rate, 16000, 1, samples.data(), samples.size(), nullptr, out.data(), out.size(), &made, &io, nullptr, nullptr);
    out.resize(made);
    return out;
}

// The sound with a moment of quiet before and after, as a listener hears it: the recognizer
// adapts to the level of the first moments, and a sound that starts at once loses its first word.
std::vector<std::int16_t> padded(const std::vector<std::int16_t> &samples16k)
{
    const std::vector<std::int16_t> quiet(std::size_t(QuietMilliseconds) * 16, 0);
    std::vector<std::int16_t> out = quiet;
    out.insert(out.end(), samples16k.begin(), samples16k.end());
    out.insert(out.end(), quiet.begin(), quiet.end());
    return out;
}

// One pocketsphinx decoder; one for each thread, as a decoder keeps state between utterances.
class Recognizer
{
public:
    Recognizer()
    {
        const char *model = "/usr/share/pocketsphinx/model/en-us";
        const QByteArray hmm = QByteArray(model) + "/en-us";
        const QByteArray lm = QByteArray(model) + "/en-us.lm.bin";
        const QByteArray dict = QByteArray(model) + "/cmudict-en-us.dict";
        m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
            dict.constData(), "-logfn", "/dev/null", nullptr);
        m_decoder = m_config ? ps_init(m_config) : nullptr;
        // By the name pocketsphinx gives the model of -lm (ps_get_search would leak its iterator).
        m_languageModel = m_decoder ? ps_get_lm(m_decoder, "_default") : nullptr;
    }
    ~Recognizer()
    {
        if (m_decoder)
            ps_free(m_decoder);
        if (m_config)
            cmd_ln_free_r(m_config);
    }
    Recognizer(const Recognizer &) = delete;
    Recognizer &operator=(const Recognizer &) = delete;

    bool ready() const { return m_decoder != nullptr; }

    // Takes one whole sentence at 16 kHz. The utterance must be ended before the hypothesis is
    // asked for, or the result would not be final.
    QString heard(const std::vector<std::int16_t> &samples16k)
    {
        ps_start_utt(m_decoder);
        // The last two flags ask for the search to run at once and say that these samples are the
        // complete utterance, so the decoder can normalize over all of it.
        ps_process_raw(m_decoder, samples16k.data(), samples16k.size(), FALSE, TRUE);
        ps_end_utt(m_decoder);
        std::int32_t score = 0;
        const char *hypothesis = ps_get_hyp(m_decoder, &score);
        // The text belongs to the decoder, so it is copied before the next utterance. No
        // hypothesis becomes an empty string, which later counts each reference word as an error.
        return hypothesis ? QString::fromUtf8(hypothesis) : QString();
    }

    // A word the recognizer can never write down: missing from its dictionary or its language model.
    bool knows(const QString &word)
    {
        const QByteArray utf8 = word.toUtf8();
        char *pronunciation = ps_lookup_word(m_decoder, utf8.constData());
        const bool inDictionary = pronunciation != nullptr;
        ckd_free(pronunciation);
        return inDictionary
            && (!m_languageModel || ngram_wid(m_languageModel, utf8.constData()) != ngram_unknown_wid(m_languageModel));
    }

private:
    cmd_ln_t *m_config = nullptr;
    ps_decoder_t *m_decoder = nullptr;
    ngram_model_t *m_languageModel = nullptr; // the decoder's own
};

// Every voice reads every sentence, on a few threads, each with its own recognizer; the engine
// itself lets renders of different libraries run side by side. Recognizers are made and freed on
// this thread only: pocketsphinx reopens one log file for the whole process at each start.
// hearings[voice][sentence]; empty when pocketsphinx cannot start.
std::vector<std::vector<Hearing>> hearAll(
    EspeakEngine &engine, const QList<VoiceInfo> &voices, const std::vector<Sentence> &sentences, int threadCount)
{
    std::vector<std::unique_ptr<Recognizer>> recognizers;
    for (int i = 0; i < threadCount; ++i) {
        recognizers.push_back(std::make_unique<Recognizer>());
        if (!recognizers.back()->ready())
            return {};
    }
    std::vector<std::vector<Hearing>> hearings(std::size_t(voices.size()), std::vector<Hearing>(sentences.size()));
    const std::size_t total = hearings.size() * sentences.size();
    std::atomic<std::size_t> next { 0 };
    const auto work = [&](Recognizer &recognizer) {
        for (std::size_t item = next++; item < total; item = next++) {
            const std::size_t v = item % hearings.size(); // voices interleaved, so both libraries stay busy
            const Sentence &sentence = sentences[item / hearings.size()];
            const RenderedSpeech speech = engine.render({ sentence.text, false, voices[qsizetype(v)].id, -1, -1 });
            Hearing &h = hearings[v][item / hearings.size()];
            h.heard = speech.rendered ? recognizer.heard(padded(to16k(speech.samples, speech.sampleRate))) : QString();
            h.words = int(sentence.reference.size());
            h.errors = editDistance(sentence.reference, wordsOf(h.heard));
        }
    };
    std::vector<std::thread> threads;
    for (const auto &recognizer : recognizers)
        threads.emplace_back(work, std::ref(*recognizer));
    for (std::thread &t : threads)
        t.join();
    return hearings;
}

double percentOf(const std::vector<Hearing> &hearings, const std::vector<std::size_t> &sample)
{
    int words = 0;
    int errors = 0;
    for (const std::size_t i : sample) {
        words += hearings[i].words;
        errors += hearings[i].errors;
    }
    return 100.0 * errors / std::max(1, words);
}

// Resamples of a set of sentences (drawn with replacement, as many as the set holds), the same
// for every voice, so two voices are compared on the same sentences.
class Bootstrap
{
public:
    explicit Bootstrap(const std::vector<std::size_t> &sentences)
        : m_sentences(sentences)
    {
        std::mt19937 generator(BootstrapSeed);
        std::uniform_int_distribution<std::size_t> pick(0, sentences.size() - 1);
        m_samples.assign(Resamples, std::vector<std::size_t>(sentences.size()));
        for (std::vector<std::size_t> &sample : m_samples) {
            for (std::size_t &s : sample)
                s = sentences[pick(generator)];
        }
    }

    double rate(const std::vector<Hearing> &voice) const { return percentOf(voice, m_sentences); }

    Interval rateInterval(const std::vector<Hearing> &voice) const
    {
        return interval([&](const std::vector<std::size_t> &sample) { return percentOf(voice, sample); });
    }

    // The second voice's rate less the first one's.
    Interval differenceInterval(const std::vector<Hearing> &first, const std::vector<Hearing> &second) const
    {
        return interval([&](const std::vector<std::size_t> &s) { return percentOf(second, s) - percentOf(first, s); });
    }

    // The share of resamples in which the first voice has the lower rate.
    double shareFirstLower(const std::vector<Hearing> &first, const std::vector<Hearing> &second) const
    {
        const auto lower = std::count_if(m_samples.begin(), m_samples.end(),
            [&](const std::vector<std::size_t> &s) { return percentOf(first, s) < percentOf(second, s); });
        return double(lower) / double(m_samples.size());
    }

private:
    template <typename Statistic> Interval interval(Statistic statistic) const
    {
        std::vector<double> values;
        values.reserve(m_samples.size());
        for (const std::vector<std::size_t> &sample : m_samples)
            values.push_back(statistic(sample));
        std::sort(values.begin(), values.end());
        const auto at = [&](double share) { return values[std::size_t(share * double(values.size() - 1) + 0.5)]; };
        return { at(0.025), at(0.975) };
    }

    std::vector<std::size_t> m_sentences;
    std::vector<std::vector<std::size_t>> m_samples;
};

std::vector<std::size_t> indicesWhere(const std::vector<Sentence> &sentences, const QString &kind)
{
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        if (kind.isEmpty() || sentences[i].kind == kind)
            chosen.push_back(i);
    }
    return chosen;
}

QString withInterval(double rate, Interval interval)
{
    return QStringLiteral("%1 [%2, %3]")
        .arg(rate, 0, 'f', 1)
        .arg(interval.low, 0, 'f', 1)
        .arg(interval.high, 0, 'f', 1);
}

void warnOfUnknownWords(Recognizer &recognizer, const std::vector<Sentence> &sentences)
{
    QStringList unknown;
    for (const Sentence &s : sentences) {
        for (const QString &word : s.reference) {
            if (!unknown.contains(word) && !recognizer.knows(word))
                unknown << word;
        }
    }
    if (!unknown.isEmpty())
        std::printf("words the recognizer does not know (an error in every voice): %s\n",
            qPrintable(unknown.join(QStringLiteral(", "))));
}

void printMisheard(const QList<VoiceInfo> &voices, const std::vector<Sentence> &sentences,
    const std::vector<std::vector<Hearing>> &hearings)
{
    for (qsizetype v = 0; v < voices.size(); ++v) {
        std::printf("%s\n", qPrintable(voices[v].name));
        for (std::size_t i = 0; i < sentences.size(); ++i) {
            const Hearing &h = hearings[std::size_t(v)][i];
            if (h.errors > 0)
                std::printf("  %s\n    heard: %s\n", qPrintable(sentences[i].text), qPrintable(h.heard));
        }
    }
}

QStringList kindsOf(const std::vector<Sentence> &sentences)
{
    QStringList kinds;
    for (const Sentence &s : sentences) {
        if (!kinds.contains(s.kind))
            kinds << s.kind;
    }
    return kinds;
}

// Voice indices from the lowest pooled rate to the highest.
std::vector<std::size_t> ranking(const std::vector<std::vector<Hearing>> &hearings, const Bootstrap &all)
{
    std::vector<std::size_t> order(hearings.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return all.rate(hearings[a]) < all.rate(hearings[b]); });
    return order;
}

void printHeading(const std::vector<Sentence> &sentences, int voiceCount, qint64 milliseconds, int threadCount)
{
    int words = 0;
    for (const Sentence &s : sentences)
        words += int(s.reference.size());
    std::printf("%zu sentences (%d words), %d voices, %.0f s on %d threads; word error rate of pocketsphinx, lower "
                "is better, with a 95 %% interval from %d bootstrap resamples of the sentences\n",
        sentences.size(), words, voiceCount, double(milliseconds) / 1000.0, threadCount, Resamples);
}

// Each voice's rate, best first; returns the index of the default voice (the best one when the
// default is none of them).
std::size_t printOverallTable(const QList<VoiceInfo> &voices, const std::vector<std::vector<Hearing>> &hearings,
    const Bootstrap &all, const std::vector<std::size_t> &order, const std::optional<VoiceInfo> &chosen)
{
    std::printf("%-30s %8s %8s  %s\n", "voice", "errors", "WER %", "95 % interval");
    std::size_t defaultIndex = order.front();
    for (const std::size_t v : order) {
        const bool isDefault = chosen && chosen->id == voices[qsizetype(v)].id;
        if (isDefault)
            defaultIndex = v;
        int errors = 0;
        for (const Hearing &h : hearings[v])
            errors += h.errors;
        const Interval interval = all.rateInterval(hearings[v]);
        std::printf("%-30s %8d %8.1f  [%.1f, %.1f]%s\n", qPrintable(voices[qsizetype(v)].name), errors,
            all.rate(hearings[v]), interval.low, interval.high, isDefault ? " (default)" : "");
    }
    return defaultIndex;
}

void printKindTable(const QList<VoiceInfo> &voices, const std::vector<Sentence> &sentences,
    const std::vector<std::vector<Hearing>> &hearings, const std::vector<std::size_t> &order)
{
    std::printf("\nby kind of sentence: word error rate %% [95 %% interval]\n%-30s", "voice");
    const QStringList kinds = kindsOf(sentences);
    std::vector<Bootstrap> byKind;
    for (const QString &kind : kinds) {
        byKind.emplace_back(indicesWhere(sentences, kind));
        const QString title = QStringLiteral("%1 (%2)").arg(kind).arg(indicesWhere(sentences, kind).size());
        std::printf(" %-18s", qPrintable(title));
    }
    std::printf("\n");
    for (const std::size_t v : order) {
        std::printf("%-30s", qPrintable(voices[qsizetype(v)].name));
        for (const Bootstrap &kind : byKind)
            std::printf(" %-18s", qPrintable(withInterval(kind.rate(hearings[v]), kind.rateInterval(hearings[v]))));
        std::printf("\n");
    }
}

// Whether the first voice is surely lower than the second: on the same resampled sentences, the
// 95 % interval of the difference stays above nought.
bool printPairedDifference(const QList<VoiceInfo> &voices, const std::vector<std::vector<Hearing>> &hearings,
    const Bootstrap &all, std::size_t best, std::size_t second)
{
    const Interval difference = all.differenceInterval(hearings[best], hearings[second]);
    const double share = all.shareFirstLower(hearings[best], hearings[second]);
    const bool settled = difference.low > 0;
    std::printf("  %s against %s: %.1f points lower [95 %% interval %.1f, %.1f], lower in %.1f %% of resamples: %s\n",
        qPrintable(voices[qsizetype(best)].name), qPrintable(voices[qsizetype(second)].name),
        all.rate(hearings[second]) - all.rate(hearings[best]), difference.low, difference.high, 100.0 * share,
        settled ? "settled" : "not settled by these sentences");
    return settled;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("quick"), QStringLiteral("Read two sentences of each kind.") });
    parser.addOption({ QStringLiteral("verbose"), QStringLiteral("Show what was heard wrong.") });
    parser.addOption({ QStringLiteral("threads"), QStringLiteral("Recognize on N threads (4)."), QStringLiteral("N"),
        QStringLiteral("4") });
    parser.addOption({ QStringLiteral("sentences"), QStringLiteral("Read the sentences of FILE."),
        QStringLiteral("FILE"), QStringLiteral(INTELLIGIBILITY_SENTENCES) });
    parser.addHelpOption();
    parser.process(app);
    const int threadCount = std::clamp(parser.value(QStringLiteral("threads")).toInt(), 1, 64);

    QString error;
    auto sentences = readSentences(parser.value(QStringLiteral("sentences")), error);
    if (!sentences) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(QStringLiteral("quick")))
        sentences = firstOfEachKind(*sentences, 2);

    qputenv("PULSE_SERVER", "unix:/nonexistent/cardeon-bench-no-server"); // into memory only
    EspeakEngine engine(EspeakEngine::WithFlite);
    QList<VoiceInfo> voices;
    // espeak-ng lists many English accents; the American ones and the plain one are enough.
    for (const VoiceInfo &voice : engine.voices()) {
        if (voice.language == QLatin1String("en-us") || voice.language == QLatin1String("en"))
            voices << voice;
    }
    if (voices.isEmpty()) {
        std::fprintf(stderr, "no English voice is installed\n");
        return 1;
    }
    if (Recognizer checker; checker.ready()) {
        warnOfUnknownWords(checker, *sentences);
    } else {
        std::fprintf(stderr, "pocketsphinx's US English model is missing (pocketsphinx-en-us)\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const auto hearings = hearAll(engine, voices, *sentences, threadCount);
    if (hearings.empty()) {
        std::fprintf(stderr, "pocketsphinx could not start\n");
        return 1;
    }
    if (parser.isSet(QStringLiteral("verbose")))
        printMisheard(voices, *sentences, hearings);

    const Bootstrap all(indicesWhere(*sentences, QString()));
    const std::vector<std::size_t> order = ranking(hearings, all);
    printHeading(*sentences, int(voices.size()), clock.elapsed(), threadCount);
    const std::size_t defaultIndex
        = printOverallTable(voices, hearings, all, order, engine.bestMatch(defaultFirstVoiceId()));
    printKindTable(voices, *sentences, hearings, order);
    // The first pair says whether the default is settled; the others, how far the rest of the
    // ranking is.
    std::printf("\neach voice against the next in the ranking, on the same resamples:\n");
    for (std::size_t i = 1; i < order.size(); ++i)
        printPairedDifference(voices, hearings, all, order[i - 1], order[i]);

    int status = 0;
    if (defaultIndex != order.front()) {
        std::printf("\nthe default is not the voice with the lowest rate:\n");
        if (printPairedDifference(voices, hearings, all, order.front(), defaultIndex)) {
            std::printf("the ranking in BestVoiceMatch.cpp is out of date\n");
            status = 3;
        }
    }
    if (all.rate(hearings[defaultIndex]) > GoalPercent) {
        std::printf("the default English voice is above the goal of %.0f %%\n", GoalPercent);
        status = 2;
    }
    return status;
}
