// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/FliteLibrary.h"

#include "speech/AudioOutput.h"
#include "speech/SpokenText.h"

extern "C" {
#include <flite/cst_cg.h>
#include <flite/flite.h>
}

#include <soxr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

extern "C" {
cst_voice *register_cmu_us_slt(const char *voxdir);
void unregister_cmu_us_slt(cst_voice *voice);
cst_voice *register_cmu_us_rms(const char *voxdir);
void unregister_cmu_us_rms(cst_voice *voice);
cst_voice *register_cmu_us_awb(const char *voxdir);
void unregister_cmu_us_awb(cst_voice *voice);
cst_voice *register_cmu_us_kal16(const char *voxdir);
void unregister_cmu_us_kal16(cst_voice *voice);
}

namespace cardeon::speech {

namespace {

struct VoiceEntry
{
    const char *name;
    const char *description;
    bool male;
    cst_voice *(*registerVoice)(const char *);
    void (*unregisterVoice)(cst_voice *);
};

// Listed in the order of their measured intelligibility (bench_intelligibility).
constexpr std::array<VoiceEntry, 4> Voices { {
    { "rms", "rms, male", true, &register_cmu_us_rms, &unregister_cmu_us_rms },
    { "kal16", "kal16, male", true, &register_cmu_us_kal16, &unregister_cmu_us_kal16 },
    { "awb", "awb, male", true, &register_cmu_us_awb, &unregister_cmu_us_awb },
    { "slt", "slt, female", false, &register_cmu_us_slt, &unregister_cmu_us_slt },
} };

// Flite's voices speak about this many words a minute with no stretch.
constexpr double NaturalWordsPerMinute = 175.0;
constexpr int FliteRate = 16000;
// Silence kept before a chunk's first sound, and after the last sound of a chunk that ends inside
// a sentence or ends the text (a break or the next request brings its own silence).
constexpr double LeadSeconds = 0.01;
constexpr double JoinSeconds = 0.03;
// The first chunk of a request is kept short so that its sound starts soon; later chunks are
// whole sentences, computed while the earlier ones play.
constexpr int FirstChunkWords = 5;
constexpr int FirstChunkClauseWords = 9;

const cst_val *streamingValue(cst_audio_streaming_info *info) { return audio_streaming_info_val(info); }

bool endsSentence(QChar c) { return c == u'.' || c == u'!' || c == u'?' || c == u';'; }
bool endsClause(QChar c) { return endsSentence(c) || c == u',' || c == u':'; }

// The text as Flite can read it: ASCII only. Accented letters keep their base letter; anything
// else without one becomes a blank. Each unit points back at the character it came from.
SpokenText asciiOf(const QString &text)
{
    SpokenText out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int width = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const TextSpan written { i, width };
        if (c.unicode() < 0x80) {
            out.append(QStringView(text).mid(i, 1), written);
        } else {
            QString base;
            for (QChar d : QStringView(text).mid(i, width).toString().normalized(QString::NormalizationForm_KD)) {
                if (d.unicode() < 0x80)
                    base += d;
            }
            out.append(base.isEmpty() ? QStringLiteral(" ") : base, written);
        }
        i += width - 1;
    }
    return out;
}

struct Chunk
{
    int start = 0;
    int length = 0;
    bool pauseAfter = false; // keeps the voice's own pause after it (a sentence inside the text)
};

// Sentences, the first one cut short after its first clause or its first few words.
std::vector<Chunk> chunksOf(const QString &text, PiecePlace place)
{
    std::vector<Chunk> chunks;
    int start = 0;
    int words = 0;
    bool inWord = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSpace() && !inWord)
            ++words;
        inWord = !c.isSpace();
        const bool atBlank = i + 1 >= text.size() || text.at(i + 1).isSpace();
        const bool first = chunks.empty() && !place.carriesOn;
        const bool sentenceEnd = endsSentence(c) && atBlank;
        const bool firstCut = first
            && ((endsClause(c) && atBlank && words <= FirstChunkClauseWords)
                || (words >= FirstChunkWords && atBlank && c.isLetterOrNumber()));
        if (sentenceEnd || firstCut) {
            chunks.push_back({ start, i + 1 - start, endsClause(c) });
            start = i + 1;
            words = 0;
        }
    }
    if (start < text.size())
        chunks.push_back({ start, int(text.size()) - start, true });
    std::erase_if(chunks, [&](const Chunk &c) { return QStringView(text).mid(c.start, c.length).trimmed().isEmpty(); });
    // The end of the text pauses only where it ends a sentence or a clause and the text goes on.
    if (!chunks.empty()) {
        const QString last = QStringView(text).mid(chunks.back().start, chunks.back().length).trimmed().toString();
        chunks.back().pauseAfter = place.goesOn && !last.isEmpty() && endsClause(last.back());
    }
    return chunks;
}

} // namespace

struct FliteLibrary::Loaded
{
    const VoiceEntry *entry = nullptr;
    cst_voice *voice = nullptr;
    cst_audio_streaming_info *streaming = nullptr;
    float ownMean = 100.0F;
    // A voice whose pitch comes from its accent model (rms) ignores the target mean: it speaks
    // from a copy of its model whose accent peaks (log F0) are moved by the pitch instead.
    const cst_cg_db *ownModel = nullptr;
    std::unique_ptr<cst_cg_db> accentModel;
    std::vector<float> accentValues;
    std::vector<const float *> accentRows;
    double accentShift = 0;

    void useOwnAccentModel(const cst_cg_db &model);
    void setPitchFactor(double factor);
};

void FliteLibrary::Loaded::useOwnAccentModel(const cst_cg_db &model)
{
    const int rows = model.num_frames_spamf0_accent;
    const int columns = model.num_channels_spamf0_accent;
    if (rows <= 0 || columns <= 0 || !model.spamf0_accent_vectors)
        return;
    ownModel = &model;
    accentModel = std::make_unique<cst_cg_db>(model);
    accentModel->freeable = 0; // the copy shares the voice's data: Flite must free none of it
    accentValues.resize(std::size_t(rows) * std::size_t(columns));
    accentRows.resize(std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        float *row = accentValues.data() + std::size_t(r) * std::size_t(columns);
        std::copy_n(model.spamf0_accent_vectors[r], columns, row);
        accentRows[std::size_t(r)] = row;
    }
    accentModel->spamf0_accent_vectors = accentRows.data();
    flite_feat_set(voice->features, "cg_db", cg_db_val(accentModel.get()));
}

void FliteLibrary::Loaded::setPitchFactor(double factor)
{
    flite_feat_set_float(voice->features, "int_f0_target_mean", float(ownMean * factor));
    const double shift = std::log(factor);
    if (!accentModel || shift == accentShift)
        return;
    accentShift = shift;
    const auto columns = std::size_t(ownModel->num_channels_spamf0_accent);
    for (std::size_t r = 0; r < accentRows.size(); ++r)
        accentValues[r * columns] = float(double(ownModel->spamf0_accent_vectors[r][0]) + shift);
}

// One synthesis: the resampler, where the output stands, and the chunk being made.
struct Synthesis
{
    FliteLibrary::Sink *sink = nullptr;
    soxr_t resampler = nullptr;
    const SpokenText *ascii = nullptr;
    Chunk chunk;
    bool stopped = false;
    std::int64_t taken = 0; // Flite samples handed to the resampler so far
    std::int64_t cutStart = 0; // this chunk's samples kept: [cutStart, cutEnd)
    std::int64_t cutEnd = 0;
    std::int64_t chunkBase = 0; // `taken` when this chunk began
    TextSpan lastWord { -1, 0 };
    std::vector<std::int16_t> resampled;

    int millisecondsAt(double seconds) const
    {
        const double kept = std::max(0.0, seconds * FliteRate - double(cutStart));
        return int((double(chunkBase) + kept) * 1000.0 / FliteRate);
    }

    void hand(const std::int16_t *data, std::size_t count)
    {
        if (stopped)
            return;
        resampled.resize(count * 2 + 64);
        std::size_t used = 0;
        std::size_t made = 0;
        soxr_process(resampler, data, count, &used, resampled.data(), resampled.size(), &made);
        if (made && !sink->samples(resampled.data(), made))
            stopped = true;
    }

    void flush()
    {
        for (int i = 0; i < 16 && !stopped; ++i) {
            resampled.resize(4096);
            std::size_t made = 0;
            soxr_process(resampler, nullptr, 0, nullptr, resampled.data(), resampled.size(), &made);
            if (!made)
                break;
            if (!sink->samples(resampled.data(), made))
                stopped = true;
        }
    }

    // On a chunk's first sound: its timings are known now, before any of it is heard.
    void beginChunk(const cst_utterance *utterance)
    {
        chunkBase = taken;
        double firstSound = 0;
        double lastSound = 0;
        bool any = false;
        for (const cst_item *s = relation_head(utt_relation(utterance, "Segment")); s; s = item_next(s)) {
            const bool pause = cst_streq(item_feat_string(s, "name"), "pau");
            const double end = item_feat_float(s, "end");
            const double begin = item_prev(s) ? item_feat_float(item_prev(s), "end") : 0.0;
            if (!pause && !any) {
                firstSound = begin;
                any = true;
            }
            if (!pause)
                lastSound = end;
        }
        const double lead = std::max(0.0, firstSound - LeadSeconds);
        cutStart = std::int64_t(lead * FliteRate);
        cutEnd = chunk.pauseAfter ? std::numeric_limits<std::int64_t>::max()
                                  : std::int64_t((lastSound + JoinSeconds) * FliteRate);
        for (const cst_item *s = relation_head(utt_relation(utterance, "Segment")); s && !stopped; s = item_next(s)) {
            const double begin = item_prev(s) ? item_feat_float(item_prev(s), "end") : 0.0;
            const char *name = item_feat_string(s, "name");
            if (!sink->phoneme(millisecondsAt(begin), QByteArrayView(name, qsizetype(std::strlen(name)))))
                stopped = true;
        }
        announceWords(utterance);
    }

    void announceWords(const cst_utterance *utterance)
    {
        // Tokens are the text's own words without their punctuation, in order: find each in the
        // chunk's text to know its place.
        const QString text = ascii->text().mid(chunk.start, chunk.length);
        std::vector<std::pair<const cst_item *, TextSpan>> places;
        int cursor = 0;
        for (const cst_item *t = relation_head(utt_relation(utterance, "Token")); t; t = item_next(t)) {
            const QString name = QString::fromLatin1(item_feat_string(t, "name"));
            const int at = name.isEmpty() ? -1 : int(text.indexOf(name, cursor));
            if (at < 0)
                continue;
            cursor = at + int(name.size());
            if (const auto span = ascii->writtenSpan(chunk.start + at, int(name.size())))
                places.emplace_back(t, *span);
        }
        for (const cst_item *w = relation_head(utt_relation(utterance, "Word")); w && !stopped; w = item_next(w)) {
            const cst_item *token = path_to_item(w, "R:Token.parent");
            const auto place = std::find_if(places.begin(), places.end(),
                [&](const auto &p) { return token && p.first->contents == token->contents; });
            if (place == places.end() || place->second == lastWord)
                continue;
            lastWord = place->second;
            const cst_item *firstSegment = path_to_item(w, "R:SylStructure.daughter1.daughter1.R:Segment");
            const cst_item *before = firstSegment ? item_prev(firstSegment) : nullptr;
            const double begin = before ? item_feat_float(before, "end") : 0.0;
            if (!sink->word(millisecondsAt(begin), place->second.start, place->second.length))
                stopped = true;
        }
    }

    int stream(const cst_wave *wave, int start, int size)
    {
        if (start == 0)
            beginChunk(stream_utterance);
        const std::int64_t from = std::max<std::int64_t>(start, cutStart);
        const std::int64_t to = std::min<std::int64_t>(std::int64_t(start) + size, cutEnd);
        if (from < to) {
            hand(wave->samples + from, std::size_t(to - from));
            taken += to - from;
        }
        return stopped ? CST_AUDIO_STREAM_STOP : CST_AUDIO_STREAM_CONT;
    }

    const cst_utterance *stream_utterance = nullptr;
};

namespace {

int onStream(const cst_wave *wave, int start, int size, int /*last*/, cst_audio_streaming_info *info)
{
    auto *synthesis = static_cast<Synthesis *>(info->userdata);
    if (!synthesis)
        return CST_AUDIO_STREAM_STOP;
    synthesis->stream_utterance = info->utt;
    return synthesis->stream(wave, start, size);
}

} // namespace

FliteLibrary &FliteLibrary::instance()
{
    static FliteLibrary library;
    return library;
}

FliteLibrary::FliteLibrary() { flite_init(); }

FliteLibrary::~FliteLibrary()
{
    for (auto &[name, loaded] : m_loaded) {
        // The voice owns the streaming information through its feature.
        flite_feat_remove(loaded->voice->features, "streaming_info");
        loaded->entry->unregisterVoice(loaded->voice);
    }
}

QList<FliteLibrary::Voice> FliteLibrary::voices()
{
    QList<Voice> out;
    for (const VoiceEntry &e : Voices)
        out.append({ QByteArray(e.name), QString::fromLatin1(e.description), e.male });
    return out;
}

int FliteLibrary::pieceCharacters(int wordsPerMinute)
{
    // About 60 ms for 100 characters at the natural speed with the slowest voice (rms).
    constexpr double CharactersAtNaturalSpeed = 100.0;
    return std::clamp(int(CharactersAtNaturalSpeed * wordsPerMinute / NaturalWordsPerMinute), 30, 200);
}

FliteLibrary::Loaded *FliteLibrary::load(const QByteArray &voice)
{
    if (const auto found = m_loaded.find(voice); found != m_loaded.end())
        return found->second.get();
    const auto entry = std::find_if(Voices.begin(), Voices.end(), [&](const VoiceEntry &e) { return voice == e.name; });
    if (entry == Voices.end())
        return nullptr;
    auto loaded = std::make_unique<Loaded>();
    loaded->entry = &*entry;
    loaded->voice = entry->registerVoice(nullptr);
    if (!loaded->voice)
        return nullptr;
    // A statistical voice keeps its mean pitch in its model; the others in a feature.
    if (const cst_val *model = flite_get_param_val(loaded->voice->features, "cg_db", nullptr)) {
        const cst_cg_db *db = val_cg_db(model);
        loaded->ownMean = db->f0_mean;
        if (db->spamf0)
            loaded->useOwnAccentModel(*db);
    } else {
        loaded->ownMean = flite_get_param_float(loaded->voice->features, "int_f0_target_mean", 100.0F);
    }
    loaded->streaming = new_audio_streaming_info();
    loaded->streaming->asc = &onStream;
    loaded->streaming->min_buffsize = FliteRate / 100;
    flite_feat_set(loaded->voice->features, "streaming_info", streamingValue(loaded->streaming));
    return m_loaded.emplace(voice, std::move(loaded)).first->second.get();
}

bool FliteLibrary::synthesize(
    const QByteArray &voice, int wordsPerMinute, int pitch, const QString &text, Sink &sink, PiecePlace place)
{
    const std::lock_guard lock(m_mutex);
    Loaded *loaded = load(voice);
    if (!loaded)
        return false;
    flite_feat_set_float(
        loaded->voice->features, "duration_stretch", float(NaturalWordsPerMinute / std::max(1, wordsPerMinute)));
    // Each step of 50 halves or doubles the voice's own mean pitch.
    loaded->setPitchFactor(std::pow(2.0, (pitch - 50) / 50.0));

    const SpokenText ascii = asciiOf(text);
    Synthesis synthesis;
    synthesis.sink = &sink;
    synthesis.ascii = &ascii;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
    synthesis.resampler = soxr_create(FliteRate, AudioOutput::SampleRate, 1, nullptr, &io, &quality, nullptr);
    if (!synthesis.resampler)
        return false;
    loaded->streaming->userdata = &synthesis;
    for (const Chunk &chunk : chunksOf(ascii.text(), place)) {
        const QByteArray latin = ascii.text().mid(chunk.start, chunk.length).toLatin1();
        synthesis.chunk = chunk;
        synthesis.cutStart = 0;
        synthesis.cutEnd = std::numeric_limits<std::int64_t>::max();
        delete_utterance(flite_synth_text(latin.constData(), loaded->voice));
        if (synthesis.stopped)
            break;
    }
    synthesis.flush();
    loaded->streaming->userdata = nullptr;
    soxr_delete(synthesis.resampler);
    return true;
}

} // namespace cardeon::speech
