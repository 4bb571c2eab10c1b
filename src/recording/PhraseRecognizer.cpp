// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/PhraseRecognizer.h"

#include "recording/WordAlignment.h"

#include <QByteArray>
#include <QFileInfo>

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <vector>

namespace cardeon::recording {

namespace {

constexpr const char *SearchName = "phrase";
// The recognizer counts time in frames of 10 ms.
constexpr int FrameMilliseconds = 10;
// Quiet put before the take: the recognizer adapts to the level of the first moments.
constexpr int LeadMilliseconds = 300;

} // namespace

struct PhraseRecognizer::Decoder
{
    cmd_ln_t *config = nullptr;
    ps_decoder_t *decoder = nullptr;
    ~Decoder()
    {
        if (decoder)
            ps_free(decoder);
        if (config)
            cmd_ln_free_r(config);
    }
};

QString PhraseRecognizer::defaultModelFolder() { return QStringLiteral("/usr/share/pocketsphinx/model/en-us"); }

std::unique_ptr<PhraseRecognizer> PhraseRecognizer::create(const QString &modelFolder, double skipProbability)
{
    const QByteArray hmm = QFile::encodeName(modelFolder + QStringLiteral("/en-us"));
    const QByteArray dict = QFile::encodeName(modelFolder + QStringLiteral("/cmudict-en-us.dict"));
    if (!QFileInfo(QString::fromLocal8Bit(hmm)).isDir() || !QFileInfo::exists(QString::fromLocal8Bit(dict)))
        return nullptr;
    auto decoder = std::make_unique<Decoder>();
    decoder->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
        "-logfn", "/dev/null", "-samprate",
        "16000", // Every frame kept, so frames are time: quiet dropped would shift the words' times.
        "-remove_silence", "no", nullptr);
    if (!decoder->config)
        return nullptr;
    decoder->decoder = ps_init(decoder->config);
    if (!decoder->decoder)
        return nullptr;
    return std::unique_ptr<PhraseRecognizer>(new PhraseRecognizer(std::move(decoder), skipProbability));
}

PhraseRecognizer::PhraseRecognizer(std::unique_ptr<Decoder> decoder, double skipProbability)
    : m_decoder(std::move(decoder))
    , m_skipProbability(skipProbability)
{
}

PhraseRecognizer::~PhraseRecognizer() = default;

bool PhraseRecognizer::knows(const QString &spelling)
{
    const QByteArray utf8 = spelling.toUtf8();
    char *pronunciation = ps_lookup_word(m_decoder->decoder, utf8.constData());
    const bool known = pronunciation != nullptr;
    ckd_free(pronunciation);
    return known;
}

// States 0 … n: word k leads from any state i ≤ k to state k + 1, or straight to the final state
// n, each word left out on the way costing the skip probability. The skips are words' arcs, not empty
// ones: pocketsphinx loses the words' times on a path through an empty arc. Only a take in which
// nothing was said takes the one empty arc, from the start to the end.
bool PhraseRecognizer::listenFor(const QStringList &checked, double skipProbability)
{
    ps_decoder_t *ps = m_decoder->decoder;
    logmath_t *logmath = ps_get_logmath(ps);
    const auto words = std::int32_t(checked.size());
    const std::int32_t final = words;
    // As a grammar file's are: the probabilities weighed by the language weight.
    const auto weight = float(cmd_ln_float32_r(m_decoder->config, "-lw"));
    fsg_model_t *grammar = fsg_model_init(SearchName, logmath, weight, words + 1);
    grammar->start_state = 0;
    grammar->final_state = final;
    const auto skip = std::int32_t(float(logmath_log(logmath, skipProbability)) * weight);
    std::vector<int> wordIds;
    for (const QString &word : checked)
        wordIds.push_back(fsg_model_word_add(grammar, word.toUtf8().constData()));
    for (std::int32_t from = 0; from < words; ++from) {
        for (std::int32_t k = from; k < words; ++k) {
            const std::int32_t before = k - from;
            fsg_model_trans_add(grammar, from, k + 1, before * skip, wordIds[std::size_t(k)]);
            if (k + 1 < final)
                fsg_model_trans_add(grammar, from, final, (before + final - k - 1) * skip, wordIds[std::size_t(k)]);
        }
    }
    fsg_model_null_trans_add(grammar, 0, final, words * skip);
    fsg_model_add_silence(grammar, "<sil>", -1, 0.1F);
    // The search keeps its own reference.
    const bool set = ps_set_fsg(ps, SearchName, grammar) == 0 && ps_set_search(ps, SearchName) == 0;
    fsg_model_free(grammar);
    return set;
}

QList<HeardWord> PhraseRecognizer::decode(const TakeSamples &samples)
{
    QList<HeardWord> heard;
    ps_decoder_t *ps = m_decoder->decoder;
    const std::vector<std::int16_t> lead(std::size_t(LeadMilliseconds) * TakeSampleRate / 1000, 0);
    if (ps_start_utt(ps) < 0)
        return {};
    ps_process_raw(ps, lead.data(), lead.size(), FALSE, FALSE);
    ps_process_raw(ps, samples.data(), samples.size(), FALSE, FALSE);
    ps_process_raw(ps, lead.data(), lead.size(), FALSE, FALSE);
    ps_end_utt(ps);
    struct Segment
    {
        QString word;
        int first = 0;
        int last = 0;
    };
    std::vector<Segment> segments;
    for (ps_seg_t *segment = ps_seg_iter(ps); segment; segment = ps_seg_next(segment)) {
        Segment s { QString::fromUtf8(ps_seg_word(segment)) };
        ps_seg_frames(segment, &s.first, &s.last);
        segments.push_back(s);
    }
    // This pocketsphinx numbers a grammar search's frames on from the decoder's earlier
    // utterances; the path starts on this utterance's first frame, which places it.
    const int offset = segments.empty() ? 0 : segments.front().first;
    const int length = int(std::int64_t(samples.size()) * 1000 / TakeSampleRate);
    for (const Segment &s : segments) {
        if (s.word.isEmpty() || s.word.startsWith(QLatin1Char('<')) || s.word.startsWith(QLatin1Char('['))
            || s.word.startsWith(QLatin1Char('(')))
            continue; // silence, noise, an empty arc
        // An alternative pronunciation is written "word(2)". Times within the take, not the
        // quiet put around it.
        const int start = std::clamp((s.first - offset) * FrameMilliseconds - LeadMilliseconds, 0, length);
        const int end = std::clamp((s.last - offset + 1) * FrameMilliseconds - LeadMilliseconds, start, length);
        heard.append({ s.word.section(QLatin1Char('('), 0, 0), start, end });
    }
    return heard;
}

PhraseHearing PhraseRecognizer::hear(const QStringList &phrase, const TakeSamples &samples)
{
    PhraseHearing hearing;
    QStringList checked;
    for (const QString &word : phrase) {
        const bool known = knows(word);
        hearing.words.append(known ? PhraseHearing::Word::Missed : PhraseHearing::Word::Unchecked);
        if (known)
            checked << word;
    }
    if (checked.isEmpty()) {
        hearing.ran = true;
        return hearing;
    }
    if (!listenFor(checked, m_skipProbability))
        return hearing;
    hearing.heard = decode(samples);
    // A take the search could not follow through the phrase at all: listen again, more lenient.
    if (hearing.heard.isEmpty()) {
        if (!listenFor(checked, std::max(m_skipProbability, FallbackSkipProbability)))
            return hearing;
        hearing.heard = decode(samples);
    }
    hearing.ran = true;
    QStringList heardSpellings;
    for (const HeardWord &w : hearing.heard)
        heardSpellings << w.spelling;
    const QList<int> matched = WordAlignment::match(checked, heardSpellings);
    qsizetype next = 0;
    for (PhraseHearing::Word &word : hearing.words) {
        if (word == PhraseHearing::Word::Unchecked)
            continue;
        if (matched[next++] >= 0)
            word = PhraseHearing::Word::Heard;
    }
    return hearing;
}

} // namespace cardeon::recording
