// SPDX-License-Identifier: GPL-3.0-or-later

// How well an independent listener understands each English voice: every voice reads the same
// everyday sentences through the real engine into memory; pocketsphinx (US English model) writes
// down what it hears, and the word error rate against the text ranks the voices; the goal for
// the default English voice is at most 5 %. Usage: bench_intelligibility [--quick]
// [--verbose] (--quick reads ten sentences; --verbose shows what was heard wrong).
#include "speech/EspeakEngine.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <pocketsphinx.h>
#include <soxr.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace cardeon::speech;

namespace {

// Everyday sentences of a learner's day, numbers written as words and no names, so any word the
// recognizer misses is the voice's fault, not its vocabulary's.
const char *const Sentences[] = {
    "Good morning, how did you sleep last night?",
    "Could you tell me where the nearest station is?",
    "I would like a cup of coffee with milk, please.",
    "The train leaves at seven in the morning.",
    "Please close the window because it is cold.",
    "We are going to the market after lunch.",
    "My sister works at a small hospital near the river.",
    "How much does this bag cost?",
    "I forgot my umbrella at home again.",
    "Can you speak a little more slowly, please?",
    "The weather will be sunny and warm tomorrow.",
    "Let us meet in front of the library at noon.",
    "I have been learning to cook for three years.",
    "Turn left at the second corner and walk straight on.",
    "The children are playing in the park.",
    "Do you know a good place to eat around here?",
    "I need to buy some bread and a dozen eggs.",
    "She reads the newspaper every morning before work.",
    "Excuse me, is this seat taken?",
    "The museum is closed on Mondays.",
    "We missed the last bus, so we took a taxi.",
    "Please write your name and address on this form.",
    "My phone battery is almost empty.",
    "He usually goes to bed at eleven.",
    "Could I have the bill, please?",
    "The shop on the corner sells fresh fruit.",
    "It takes about twenty minutes to walk to school.",
    "I am sorry, I do not understand the question.",
    "They are planning a trip to the mountains next month.",
    "Would you like to come to dinner on Saturday?",
    "The doctor told me to drink more water.",
    "There is a bank next to the post office.",
    "I lost my keys somewhere in the garden.",
    "Our teacher gave us a lot of homework today.",
    "The room has a large bed and a small desk.",
    "Please turn off the lights when you leave.",
    "My brother plays the guitar in a band.",
    "What time does the movie start tonight?",
    "I usually drink tea in the afternoon.",
    "The road is very busy during the rush hour.",
    "We should bring a warm jacket just in case.",
    "She found a wallet on the floor of the train.",
    "Can I pay with a credit card here?",
    "The kitchen smells of fresh bread.",
    "I will call you back in five minutes.",
    "The flowers in the garden need water every day.",
    "He is waiting for us at the main entrance.",
    "This soup is too hot to eat right now.",
    "We watched a long film about the ocean.",
    "Please remember to lock the door tonight.",
    "The price of vegetables went up this week.",
    "I am looking forward to the summer holidays.",
};

// Reference and hypothesis both pass through here, so case and punctuation never count as errors.
// Whatever is not a letter a to z, an apostrophe or a space becomes a space: "Good morning, how"
// gives good, morning, how. Digits would vanish the same way, so a sentence must spell its numbers
// out.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression notWord(QStringLiteral("[^a-z' ]"));
    return text.toLower().replace(notWord, QStringLiteral(" ")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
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

// Owns the pocketsphinx configuration and decoder, and uses the one decoder for utterance after
// utterance. Check ready() before calling heard(), which uses the decoder without testing it.
// Copying is forbidden because two copies would free the same pointers.
class Recognizer
{
public:
    Recognizer()
    {
        const char *model = "/usr/share/pocketsphinx/model/en-us";
        const QByteArray hmm = QByteArray(model) + "/en-us";
        const QByteArray lm = QByteArray(model) + "/en-us.lm.bin";
        const QByteArray dict = QByteArray(model) + "/cmudict-en-us.dict";
        // The log goes to /dev/null to keep the decoder's messages out of the results table.
        m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
            dict.constData(), "-logfn", "/dev/null", nullptr);
        // Stays null if the configuration or the model cannot be loaded, and ready() reports that.
        m_decoder = m_config ? ps_init(m_config) : nullptr;
    }
    ~Recognizer()
    {
        if (m_decoder)
            ps_free(m_decoder);
        // The decoder holds its own reference to the configuration, so the one taken in the
        // constructor has to be given back separately.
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

private:
    cmd_ln_t *m_config = nullptr;
    ps_decoder_t *m_decoder = nullptr;
};

} // namespace

// Ends with 1 when the recognizer's model is missing, 2 when the default voice misses the goal,
// and 0 otherwise.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const bool verbose = app.arguments().contains(QStringLiteral("--verbose"));
    const int count = quick ? 10 : int(std::size(Sentences));
    // Set before the engine is created, so that the engine already finds this address when it
    // looks for a sound server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/cardeon-bench-no-server"); // into memory only
    EspeakEngine engine(EspeakEngine::WithFlite);
    Recognizer recognizer;
    if (!recognizer.ready()) {
        std::fprintf(stderr, "pocketsphinx's US English model is missing (pocketsphinx-en-us)\n");
        return 1;
    }
    // The default id is matched against the voices at hand. Without a match no row is marked as
    // default and the exit status stays 0.
    const auto best = engine.bestMatch(defaultFirstVoiceId());
    std::printf("%d sentences; word error rate of pocketsphinx on each English voice (lower is better)\n", count);
    std::printf("%-34s %8s %8s %10s\n", "voice", "words", "errors", "WER %");
    int status = 0;
    for (const VoiceInfo &voice : engine.voices()) {
        // espeak-ng lists many English accents; the American ones and the plain one are enough.
        if (voice.language != QLatin1String("en-us") && voice.language != QLatin1String("en"))
            continue;
        int words = 0;
        int errors = 0;
        for (int i = 0; i < count; ++i) {
            const QString text = QString::fromUtf8(Sentences[i]);
            const RenderedSpeech speech = engine.render({ text, false, voice.id, -1, -1 });
            const QStringList reference = wordsOf(text);
            const QStringList hypothesis = wordsOf(recognizer.heard(to16k(speech.samples, speech.sampleRate)));
            words += int(reference.size());
            // Compared sentence by sentence, so a word lost in one cannot be paired with a word
            // from the next.
            const int wrong = editDistance(reference, hypothesis);
            errors += wrong;
            if (verbose && wrong > 0)
                std::printf("  %s\n    heard: %s\n", qPrintable(text), qPrintable(hypothesis.join(QLatin1Char(' '))));
        }
        // Insertions count as errors but add no reference words, so the rate can exceed 100. The
        // lower bound of 1 avoids dividing by zero.
        const double rate = 100.0 * errors / std::max(1, words);
        const bool isDefault = best && best->id == voice.id;
        std::printf(
            "%-34s %8d %8d %9.1f%s\n", qPrintable(voice.name), words, errors, rate, isDefault ? " (default)" : "");
        // Other voices are listed for comparison and do not affect the status. Exactly 5 % still
        // passes: 4 errors in 80 words give 5.0.
        if (isDefault && rate > 5.0)
            status = 2;
    }
    if (status)
        std::printf("the default English voice is above the goal of 5 %%\n");
    return status;
}
