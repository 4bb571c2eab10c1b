// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/EspeakEngine.h"

#include "speech/BestVoiceMatch.h"
#include "speech/EspeakLibrary.h"
#include "speech/FliteLibrary.h"
#include "speech/JapaneseReader.h"
#include "speech/MouthTrack.h"
#include "speech/NullOutput.h"
#include "speech/PhonemeMouth.h"
#include "speech/PulseOutput.h"
#include "speech/ScriptRuns.h"
#include "speech/TaggedText.h"
#include "speech/TextPieces.h"

#include <QUuid>

#include <chrono>

namespace cardeon::speech {

namespace {

using namespace std::chrono_literals;

// How often the worker looks at the sound while some plays, and how often the mouth moves on.
constexpr auto TickInterval = 5ms;
// A fiftieth of a second, so a playing segment sends at most one mouth shape for every 20 ms
// heard. It is counted in frames to follow the sound itself, not the clock.
constexpr std::int64_t MouthIntervalFrames = AudioOutput::SampleRate / 50;
// How far synthesis runs ahead of the listener: a piece starts only this close to what is heard,
// and one piece (a long tagged text is one) goes on only within the second bound. Waiting
// between pieces holds no engine library, so renders on other threads go on meanwhile.
constexpr std::int64_t AheadFrames = std::int64_t(AudioOutput::SampleRate) * 4;
constexpr std::int64_t PieceAheadFrames = std::int64_t(AudioOutput::SampleRate) * 60;

// Multiplies first so that parts of a second survive: at a rate of 22050, 11025 frames give 500,
// where dividing first would give 0.
constexpr std::int64_t millisecondsOf(std::int64_t frames) { return frames * 1000 / AudioOutput::SampleRate; }

// Accepts the bare tag or one with more after a hyphen: "ja" and "ja-JP" pass, "jav" does not. The
// comparison is case-sensitive.
bool isJapanese(const QString &language)
{
    return language == QLatin1String("ja") || language.startsWith(QLatin1String("ja-"));
}

} // namespace

// One request on its way through synthesis and playback, in frames of the output's timeline.
struct EspeakEngine::Segment
{
    std::uint64_t serial = 0;
    // Copied from the request. Once it differs from the engine's m_generation the segment is
    // stale: its synthesis stops and tick() erases it.
    std::uint64_t generation = 0;
    std::int64_t startFrame = 0;
    // While negative, followSegments() cannot finish the segment, even when the listener has
    // caught up with all the sound made so far.
    std::int64_t endFrame = -1; // known once synthesis is done
    std::int64_t lastMouthFrame = 0;
    // Set once samples of speech reach the output. A request that gives nothing but silence leaves
    // it false and so ends without a started notice.
    bool audible = false;
    bool started = false;
    MouthTrack track;
    // The text as the caller wrote it, and its words still to be heard, in time order.
    QString written;
    struct Word
    {
        std::int64_t frame = 0; // from the segment's start
        TextSpan span;
    };
    // followSegments() looks at the front word alone, so a word placed out of order would hold
    // back those behind it.
    std::deque<Word> words;
};

// One stretch of a request said by one voice (or a silence), its text pointing back at the
// request's text.
struct EspeakEngine::Piece
{
    EngineVoice voice;
    SpokenText text;
    // Set just for espeak-ng, which gets the markup whole. Markup for a Flite voice is taken apart
    // in piecesOf(), and its pieces are plain text.
    bool tagged = false;
    // Above zero the piece is a silence: voice and text stay empty, and synthesizePiece() returns
    // before it reads them.
    int breakMilliseconds = 0;
    // A long stretch of one voice is said in bounded pieces; these tell where a piece stands.
    PiecePlace place;
};

// Takes one piece's synthesis into the output and the segment's mouth track and words, at the
// piece's place in the segment; stops it once a reset has made it stale.
class EspeakEngine::SegmentSink
{
public:
    // The offset is the length of the segment before this piece, in milliseconds. With `memory`
    // set the samples go there, otherwise to the engine's output.
    SegmentSink(EspeakEngine &engine, Segment &segment, int offsetMilliseconds, std::vector<std::int16_t> *memory)
        : m_engine(engine)
        , m_segment(segment)
        , m_offset(offsetMilliseconds)
        , m_memory(memory)
    {
    }

    bool takeSamples(const std::int16_t *data, std::size_t count)
    {
        // A render goes straight into the caller's vector, past the lock, the pacing and tick(),
        // which belong to playback on the worker.
        if (m_memory) {
            m_memory->insert(m_memory->end(), data, data + count);
            return true;
        }
        if (!m_engine.waitForListener(m_segment.generation, PieceAheadFrames))
            return false;
        {
            const std::lock_guard lock(m_engine.m_mutex);
            // The lock was free between the wait and here, so a reset may have come in. Without
            // this second look, stale samples would land on the timeline after the drop.
            if (m_engine.m_generation != m_segment.generation)
                return false;
            m_engine.m_output->append(data, count);
        }
        m_segment.audible = true;
        // A long text takes a while to synthesize: keep the mouth and the notices going meanwhile.
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastTick >= TickInterval) {
            m_lastTick = now;
            m_engine.tick();
        }
        return true;
    }

    // Times count from the piece's start and the track from the segment's: a phoneme 80 ms into a
    // piece that begins at 1200 ms goes in at 1280. A phoneme without a shape leaves the track as
    // it is.
    void takeShape(int milliseconds, const std::optional<mouth::MouthRecord> &shape)
    {
        if (shape)
            m_segment.track.addTarget(m_offset + milliseconds, *shape);
    }

    // Stores the word's place in frames from the segment's start. The product is taken in 64 bits:
    // at a rate of 44100, a word 60 seconds in gives 2,646,000,000 before the division, too much
    // for a 32-bit int.
    void takeWord(int milliseconds, const std::optional<TextSpan> &span)
    {
        // A voice sometimes places a word of its own (a symbol's name) on a blank: not a word.
        if (const auto trimmed = span ? trimmedSpan(m_segment.written, *span) : std::nullopt)
            m_segment.words.push_back(
                { std::int64_t(m_offset + milliseconds) * AudioOutput::SampleRate / 1000, *trimmed });
    }

private:
    EspeakEngine &m_engine;
    Segment &m_segment;
    int m_offset;
    std::vector<std::int16_t> *m_memory;
    std::chrono::steady_clock::time_point m_lastTick = std::chrono::steady_clock::now();
};

// Hands espeak-ng's callbacks on to the SegmentSink, turning its phoneme names into mouth shapes
// and its word places into spans of the request's text. Both references must outlive the synthesis
// call.
class EspeakEngine::EspeakSink final : public EspeakLibrary::Sink
{
public:
    EspeakSink(SegmentSink &segment, const SpokenText &spoken)
        : m_segment(segment)
        , m_spoken(spoken)
    {
    }

    bool samples(const std::int16_t *data, std::size_t count) override { return m_segment.takeSamples(data, count); }

    bool phoneme(int milliseconds, QByteArrayView name) override
    {
        m_segment.takeShape(milliseconds, PhonemeMouth::targetFor(name));
        return true;
    }

    bool word(int milliseconds, int characterStart, int characterLength) override
    {
        // The place counts characters of the text given to the engine, which for Japanese is the
        // reading and not what the caller wrote. The spoken text knows the way back.
        m_segment.takeWord(milliseconds, m_spoken.writtenSpanOfCharacters(characterStart, characterLength));
        return true;
    }

private:
    SegmentSink &m_segment;
    const SpokenText &m_spoken;
};

// The same bridge for Flite, which has its own phoneme names and therefore its own table of mouth
// shapes.
class EspeakEngine::FliteSink final : public FliteLibrary::Sink
{
public:
    FliteSink(SegmentSink &segment, const SpokenText &spoken)
        : m_segment(segment)
        , m_spoken(spoken)
    {
    }

    bool samples(const std::int16_t *data, std::size_t count) override { return m_segment.takeSamples(data, count); }

    bool phoneme(int milliseconds, QByteArrayView name) override
    {
        m_segment.takeShape(milliseconds, PhonemeMouth::targetForFlite(name));
        return true;
    }

    bool word(int milliseconds, int start, int length) override
    {
        m_segment.takeWord(milliseconds, m_spoken.writtenSpan(start, length));
        return true;
    }

private:
    SegmentSink &m_segment;
    const SpokenText &m_spoken;
};

EspeakEngine::EspeakEngine(const QString &dataFolder, QObject *parent)
    : SpeechEngine(parent)
    , m_dataFolder(EspeakLibrary::resolveDataFolder(dataFolder))
{
    listVoices();
    // Silent pacing until the worker has reached the sound server: connecting waits on the
    // server, which may be slow or frozen, and that must never hold the caller.
    m_output = std::make_unique<NullOutput>();
    // Started last, because run() works with m_output from its first moments on and the voice
    // tables are read without a lock.
    m_worker = std::thread([this] { run(); });
}

// Offers the Flite voices ahead of the espeak-ng ones. m_flite is set here, and synthesizePiece()
// checks it before it uses a Flite voice.
EspeakEngine::EspeakEngine(WithFliteTag, const QString &dataFolder, QObject *parent)
    : SpeechEngine(parent)
    , m_dataFolder(EspeakLibrary::resolveDataFolder(dataFolder))
{
    m_flite = &FliteLibrary::instance();
    for (const FliteLibrary::Voice &voice : FliteLibrary::voices()) {
        VoiceInfo info;
        info.id = fliteVoiceIdFor(voice.name);
        info.name = QStringLiteral("English (US) %1").arg(voice.description); // as espeak-ng names its voices
        info.language = QStringLiteral("en-us");
        info.male = voice.male;
        m_voices.append(info);
        m_engineVoices[info.id] = { true, false, voice.name };
    }
    listVoices();
    // As above: silent pacing until the worker has reached the sound server.
    m_output = std::make_unique<NullOutput>();
    m_worker = std::thread([this] { run(); });
}

// Raising the generation matters as much as m_stopping: a synthesis under way watches the
// generation and gives up at its next samples, while m_stopping is looked at in run() alone. The
// join must come before the members go, since the worker uses them to the end.
EspeakEngine::~EspeakEngine()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        ++m_generation;
    }
    m_wake.notify_all();
    m_worker.join();
}

VoiceId EspeakEngine::voiceIdFor(const QByteArray &espeakName)
{
    return engineVoiceId(QByteArrayLiteral("espeak-ng"), espeakName);
}

VoiceId EspeakEngine::fliteVoiceIdFor(const QByteArray &fliteName)
{
    return engineVoiceId(QByteArrayLiteral("flite"), fliteName);
}

// Lists each espeak-ng voice twice, as it is and with the female variant, and records under the
// same id what the engine needs to speak it.
void EspeakEngine::listVoices()
{
    for (const EspeakLibrary::Voice &voice : EspeakLibrary::instance().voices(m_dataFolder)) {
        VoiceInfo info;
        info.id = voiceIdFor(voice.identifier);
        info.name = voice.name;
        info.language = voice.language;
        info.male = voice.male;
        m_voices.append(info);
        const bool japanese = isJapanese(voice.language);
        m_engineVoices[info.id] = { false, japanese, voice.identifier };

        // espeak-ng takes a variant after a plus sign in the voice's name. The id is made from the
        // whole name, so this entry does not replace the plain one.
        const QByteArray female = voice.identifier + '+' + FemaleVariant;
        info.id = voiceIdFor(female);
        info.name = tr("%1 (female)").arg(voice.name);
        info.male = false;
        m_voices.append(info);
        m_engineVoices[info.id] = { false, japanese, female };
    }
}

std::optional<VoiceInfo> EspeakEngine::bestMatch(const VoiceId &wanted) const
{
    return bestVoiceMatch(m_voices, wanted);
}

// Closes first, so when no voice matches the engine is left with none open and whatever was queued
// is dropped.
bool EspeakEngine::open(const VoiceId &id)
{
    close();
    const auto found = bestMatch(id);
    if (!found)
        return false;
    m_open = found;
    // Voices enter m_voices and m_engineVoices together under one id. at() throws if the two ever
    // fall apart.
    m_openVoice = m_engineVoices.at(found->id);
    // A newly opened voice speaks at the engine's own speed and pitch until told otherwise.
    m_speed = DefaultSpeed;
    m_pitch = DefaultPitch;
    return true;
}

void EspeakEngine::close()
{
    if (!m_open)
        return;
    dropEverything();
    m_open.reset();
    m_openVoice = {};
}

// Queues the text for the worker and returns at once. The serial comes back in the word and
// stopped notices; 0 means no voice is open and nothing was queued.
std::uint64_t EspeakEngine::speak(const QString &text, bool tagged)
{
    if (!m_open)
        return 0;
    Request request;
    request.serial = ++m_lastSerial;
    request.text = text;
    request.tagged = tagged;
    // Voice, speed and pitch are copied into the request, so later changes leave what is already
    // queued alone.
    request.voice = m_openVoice;
    request.english = engineVoiceOf(bestMatch(defaultFirstVoiceId()));
    request.japanese = engineVoiceOf(bestMatch(defaultSecondVoiceId()));
    request.rate = m_speed;
    request.pitch = m_pitch;
    {
        const std::lock_guard lock(m_mutex);
        // Read under the same lock as the push: a reset either finds this request in the queue and
        // clears it, or came earlier and the request carries the new generation.
        request.generation = m_generation;
        m_lastQueued = request.serial;
        m_requests.push_back(std::move(request));
    }
    m_wake.notify_all();
    return m_lastSerial;
}

// Synthesizes on the calling thread, whether or not a voice is open, and leaves the queue and the
// output untouched.
RenderedSpeech EspeakEngine::render(const RenderRequest &request)
{
    const auto found = bestMatch(request.voice);
    if (!found)
        return {};
    Request job;
    job.text = request.text;
    job.tagged = request.tagged;
    job.voice = m_engineVoices.at(found->id);
    job.english = engineVoiceOf(bestMatch(defaultFirstVoiceId()));
    job.japanese = engineVoiceOf(bestMatch(defaultSecondVoiceId()));
    // -1 asks for the engine's default; other values are brought into the range.
    job.rate = request.speed == -1 ? DefaultSpeed : SpeedRange.clamp(request.speed);
    job.pitch = request.pitch == -1 ? DefaultPitch : PitchRange.clamp(request.pitch);
    return renderNow(job);
}

int EspeakEngine::synthesizerOf(const VoiceId &voice) const { return engineVoiceOf(bestMatch(voice)).flite ? 1 : 0; }

// An absent or unknown voice gives an EngineVoice without a name, which piecesOf() takes as a sign
// to stay with the request's own voice.
EspeakEngine::EngineVoice EspeakEngine::engineVoiceOf(const std::optional<VoiceInfo> &voice) const
{
    const auto found = voice ? m_engineVoices.find(voice->id) : m_engineVoices.end();
    return found == m_engineVoices.end() ? EngineVoice {} : found->second;
}

void EspeakEngine::pause()
{
    if (!m_open)
        return;
    // The worker may replace m_output, so even this short call needs the lock.
    const std::lock_guard lock(m_mutex);
    m_output->setPaused(true);
}

void EspeakEngine::resume()
{
    if (!m_open)
        return;
    const std::lock_guard lock(m_mutex);
    m_output->setPaused(false);
}

void EspeakEngine::reset()
{
    if (m_open)
        dropEverything();
}

// Clears the queue and the output here, but leaves m_segments to the worker, which follows them
// without a lock. In its next tick() the worker sees the new generation, erases them and posts the
// stop.
void EspeakEngine::dropEverything()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_generation;
        m_requests.clear();
        // One stop notice with this serial stands for all the requests dropped together.
        m_droppedThrough = m_lastQueued;
        m_output->drop();
    }
    // Wakes the worker wherever it waits, in run() or in waitForListener().
    m_wake.notify_all();
}

void EspeakEngine::setSpeed(int wordsPerMinute)
{
    if (!m_open)
        return;
    // Counts from the next speak() on. The notice goes through the queue, so attributesChanged is
    // emitted after this call has returned.
    m_speed = SpeedRange.clamp(wordsPerMinute);
    post({ Notice::Kind::Attributes, 0, {} });
}

void EspeakEngine::setPitch(int pitch)
{
    if (!m_open)
        return;
    m_pitch = PitchRange.clamp(pitch);
    post({ Notice::Kind::Attributes, 0, {} });
}

// Callable from the worker and from the caller's thread. Notices posted before the delivery runs
// share one wake-up: three in a row cause a single deliverNotices(), which emits them in order.
void EspeakEngine::post(const Notice &notice)
{
    {
        const std::lock_guard lock(m_noticeMutex);
        m_notices.push_back(notice);
        if (m_deliveryPosted)
            return;
        m_deliveryPosted = true;
    }
    // Only the wake-up goes through Qt's queue; the notices themselves pass under our own lock.
    QMetaObject::invokeMethod(this, "deliverNotices", Qt::QueuedConnection);
}

void EspeakEngine::deliverNotices()
{
    std::vector<Notice> notices;
    {
        const std::lock_guard lock(m_noticeMutex);
        // Taken out under the lock and emitted without it, so a slot may call back into the engine
        // and post again. The flag is cleared in the same step, so such a notice gets a delivery
        // of its own.
        notices.swap(m_notices);
        m_deliveryPosted = false;
    }
    for (const Notice &notice : notices) {
        switch (notice.kind) {
        case Notice::Kind::Started:
            emit audioStarted();
            break;
        case Notice::Kind::Stopped:
            emit audioStopped(notice.serial);
            break;
        case Notice::Kind::Mouth:
            emit mouthChanged(notice.record);
            break;
        case Notice::Kind::Attributes:
            emit attributesChanged();
            break;
        case Notice::Kind::Word:
            emit wordHeard(notice.serial, notice.word.start, notice.word.length);
            break;
        case Notice::Kind::SoundServer:
            // For this kind the serial field carries a flag, 1 for reachable and 0 for not.
            emit soundServerChanged(notice.serial != 0);
            break;
        }
    }
}

void EspeakEngine::postStarted() { post({ Notice::Kind::Started, 0, {} }); }

void EspeakEngine::postStopped(std::uint64_t serial) { post({ Notice::Kind::Stopped, serial, {} }); }

void EspeakEngine::postWord(std::uint64_t serial, const TextSpan &span)
{
    post({ Notice::Kind::Word, serial, {}, span });
}

void EspeakEngine::postMouth(const mouth::MouthRecord &record)
{
    // Remembered so that tick() and followSegments() can leave out a rest shape when the mouth is
    // already at rest.
    m_mouthAtRest = record == PhonemeMouth::rest();
    post({ Notice::Kind::Mouth, 0, record });
}

// Tries the server while it is not connected and no segment is left. Segments hold frame numbers
// of the current output's timeline, which mean nothing on another one. A waiting request skips the
// pause between tries.
void EspeakEngine::connectSoundServer(bool requestWaiting)
{
    if (m_soundServer.load() || !m_segments.empty())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextConnect && !requestWaiting)
        return;
    m_nextConnect = now + ReconnectInterval;
    auto pulse = PulseOutput::connect();
    const bool reachable = pulse != nullptr;
    // A failure is passed on just once, so repeated tries during an outage stay quiet.
    if (reachable)
        useSoundServer(std::move(pulse), true);
    else if (m_reportedServer != false)
        useSoundServer(nullptr, false);
}

// A null output keeps the present one and changes the reported state alone. The notice is posted
// only when that state differs from the last one reported.
void EspeakEngine::useSoundServer(std::unique_ptr<AudioOutput> output, bool reachable)
{
    if (output) {
        // Nothing is playing (no segment follows the old output's frames), so the new output's
        // timeline can start afresh.
        const std::lock_guard lock(m_mutex);
        m_output = std::move(output);
    }
    m_soundServer.store(reachable);
    if (m_reportedServer == reachable)
        return;
    m_reportedServer = reachable;
    post({ Notice::Kind::SoundServer, reachable ? 1u : 0u, {} });
}

// The worker's loop: wait, take at most one request, try the sound server if needed, synthesize,
// then tick(). Segments are made and followed on this thread.
void EspeakEngine::run()
{
    connectSoundServer(true);
    for (;;) {
        std::optional<Request> next;
        {
            std::unique_lock lock(m_mutex);
            // The generation is part of the condition because a reset may leave no request behind,
            // and tick() must still run to post its stop.
            const auto ready = [this] { return m_stopping || !m_requests.empty() || m_generation != m_seenGeneration; };
            // Nothing signals that sound has been heard, so the worker polls while segments
            // remain. Without a server it wakes to try again, and otherwise it sleeps until
            // called.
            if (!m_segments.empty())
                m_wake.wait_for(lock, TickInterval, ready);
            else if (!m_soundServer.load())
                m_wake.wait_for(lock, ReconnectInterval, ready);
            else
                m_wake.wait(lock, ready);
            if (m_stopping)
                return;
            if (!m_requests.empty()) {
                next = std::move(m_requests.front());
                m_requests.pop_front();
            }
        }
        // Comes before the synthesis, so that a request after an outage can already go to the
        // server.
        connectSoundServer(next.has_value());
        if (next)
            synthesize(*next);
        tick();
    }
}

void EspeakEngine::synthesize(const Request &request)
{
    // Shared, because a tick() during synthesis may erase the segment from m_segments after a
    // reset while the sink still writes to it. This pointer keeps it alive until the function
    // returns.
    auto segment = std::make_shared<Segment>();
    segment->serial = request.serial;
    segment->generation = request.generation;
    {
        const std::lock_guard lock(m_mutex);
        if (request.generation != m_generation)
            return;
        segment->startFrame = m_output->endFrame();
    }
    // One interval back makes the first shape due at once: with a start of 1000 and an interval of
    // 480 this is 520, so at frame 1001 the distance is 481.
    segment->lastMouthFrame = segment->startFrame - MouthIntervalFrames;
    // Queued before any sound exists, so that the ticks during synthesis can already report its
    // start, words and mouth.
    m_segments.push_back(segment);
    segment->written = request.text;
    for (const Piece &piece : piecesOf(request))
        synthesizePiece(request, piece, *segment);
    const std::lock_guard lock(m_mutex);
    // A stale segment keeps its end open; tick() erases it and posts the stop.
    if (request.generation != m_generation)
        return;
    segment->endFrame = m_output->endFrame();
    m_output->requestDrain();
}

RenderedSpeech EspeakEngine::renderNow(const Request &request)
{
    RenderedSpeech speech;
    speech.sampleRate = AudioOutput::SampleRate;
    speech.rendered = true;
    // There to satisfy the sink: its mouth track and words are thrown away, and its generation is
    // not compared when samples go to memory.
    Segment segment;
    segment.written = request.text;
    for (const Piece &piece : piecesOf(request))
        synthesizePiece(request, piece, segment, &speech.samples);
    return speech;
}

// Cuts a request into pieces of one voice each, by markup, then by script, then by length, keeping
// the order of the text.
std::vector<EspeakEngine::Piece> EspeakEngine::piecesOf(const Request &request) const
{
    std::vector<Piece> pieces;
    // espeak-ng follows the markup itself.
    if (request.tagged && !request.voice.flite) {
        pieces.push_back({ request.voice, SpokenText::same(request.text), true, 0, {} });
        return pieces;
    }
    const auto addText = [&](const SpokenText &text) {
        for (const ScriptRun &run : scriptRuns(text.text())) {
            const EngineVoice &other = run.japanese ? request.japanese : request.english;
            // The request's own voice says the runs in its script. With an English voice, a
            // Japanese run goes to request.japanese, unless that has no name; then the own voice
            // says it too.
            const bool own = run.japanese == request.voice.japanese || other.name.isEmpty();
            const EngineVoice &voice = own ? request.voice : other;
            const QStringView runText = QStringView(text.text()).mid(run.start, run.length);
            const std::vector<TextSpan> bounded = boundedPieces(
                runText, voice.flite ? FliteLibrary::pieceCharacters(request.rate) : MaxPieceCharacters);
            // The bounds count from the run's start: a piece at 5 in a run that starts at 10 is
            // taken from 15. Of three pieces, the places are {false, true}, {true, true} and
            // {true, false}; a lone piece has {false, false}.
            for (std::size_t i = 0; i < bounded.size(); ++i)
                pieces.push_back({ voice, text.mid(run.start + bounded[i].start, bounded[i].length), false, 0,
                    { i > 0, i + 1 < bounded.size() } });
        }
    };
    if (!request.tagged) {
        addText(SpokenText::same(request.text));
        return pieces;
    }
    for (const TaggedPiece &tagged : readTaggedText(request.text)) {
        if (tagged.breakMilliseconds > 0)
            pieces.push_back({ {}, {}, false, tagged.breakMilliseconds, {} });
        else
            addText(tagged.text);
    }
    return pieces;
}

// Holds the worker until the sound not yet heard is down to `aheadFrames`, and returns false once
// the generation has moved on. A failed output also ends the wait, since tick() then raises the
// generation.
bool EspeakEngine::waitForListener(std::uint64_t generation, std::int64_t aheadFrames)
{
    std::unique_lock lock(m_mutex);
    // With a bound of 88200, an end at 200000 and the listener at 100000, it waits until frame
    // 111800 is heard.
    while (m_generation == generation && m_output->endFrame() - m_output->heardFrame() > aheadFrames) {
        m_wake.wait_for(lock, TickInterval);
        // tick() takes m_mutex itself, so calling it with the lock held would deadlock.
        lock.unlock();
        tick();
        lock.lock();
    }
    return m_generation == generation;
}

// Says one piece into the output, or into `memory` for a render. The engine call must finish
// before this returns, since the sinks are locals.
void EspeakEngine::synthesizePiece(
    const Request &request, const Piece &piece, Segment &segment, std::vector<std::int16_t> *memory)
{
    int offset = 0;
    if (memory) {
        // Taken from the samples really there instead of adding up piece lengths, so rounding to
        // milliseconds does not build up from piece to piece.
        offset = int(millisecondsOf(std::int64_t(memory->size())));
        // A silence adds its zeros here, 500 ms at a rate of 22050 being 11025 samples. For a
        // spoken piece the length is 0 and nothing changes.
        memory->resize(memory->size() + std::size_t(piece.breakMilliseconds) * AudioOutput::SampleRate / 1000, 0);
        if (piece.breakMilliseconds > 0)
            return;
    } else {
        if (!waitForListener(request.generation, AheadFrames))
            return;
        // Held to the end of this branch and no longer: the sink takes the same mutex for each
        // block of samples.
        const std::lock_guard lock(m_mutex);
        if (request.generation != m_generation)
            return;
        if (piece.breakMilliseconds > 0) {
            const std::vector<std::int16_t> silence(
                std::size_t(piece.breakMilliseconds) * AudioOutput::SampleRate / 1000, 0);
            m_output->append(silence.data(), silence.size());
            return;
        }
        // The distance from the segment's start to the output's end, so earlier pieces and
        // silences are counted in.
        offset = int(millisecondsOf(m_output->endFrame() - segment.startFrame));
    }
    SegmentSink sink(*this, segment, offset, memory);
    if (piece.voice.flite) {
        FliteSink flite(sink, piece.text);
        if (m_flite)
            m_flite->synthesize(piece.voice.name, request.rate, request.pitch, piece.text.text(), flite, piece.place);
        return;
    }
    // For Japanese this becomes the reading, which still maps back to the written text. It is
    // declared before the sink that refers to it.
    SpokenText spoken = piece.text;
    if (piece.voice.japanese)
        spoken = readingOf(piece);
    EspeakSink espeak(sink, spoken);
    EspeakLibrary::instance().synthesize(
        m_dataFolder, piece.voice.name, request.rate, request.pitch, spoken.text().toUtf8(), piece.tagged, espeak);
}

// The one reader is shared by the worker and by renders on other threads, hence a mutex of its
// own, which leaves m_mutex free meanwhile.
SpokenText EspeakEngine::readingOf(const Piece &piece)
{
    const std::lock_guard lock(m_readerMutex);
    // The dictionary loads here, off the GUI thread, the first time it is needed.
    if (!m_reader)
        m_reader = std::make_unique<JapaneseReader>();
    const QString &text = piece.text.text();
    // Joins two mappings, from the reading to the piece and from the piece to the request, so that
    // words heard point into what the caller wrote.
    return (piece.tagged ? m_reader->toSpokenSsmlMapped(text) : m_reader->toSpokenMapped(text)).through(piece.text);
}

// The worker's heartbeat, run between requests and during synthesis: it deals with a lost output,
// clears up after a reset and then reports what has been heard. Call it without m_mutex.
void EspeakEngine::tick()
{
    std::int64_t heard = 0;
    std::int64_t drained = 0;
    std::uint64_t generation = 0;
    std::uint64_t droppedThrough = 0;
    bool lost = false;
    {
        const std::lock_guard lock(m_mutex);
        if (m_output->failed()) {
            // The sound server went away: what was queued for it can no longer be heard. The
            // worker tries it again from now on.
            m_output = std::make_unique<NullOutput>();
            ++m_generation;
            m_requests.clear();
            m_droppedThrough = m_lastQueued;
            lost = true;
        }
        // Read in one go under the lock, so that the positions and the generation belong to the
        // same output.
        heard = m_output->heardFrame();
        drained = m_output->drainedFrame();
        generation = m_generation;
        droppedThrough = m_droppedThrough;
    }
    if (lost) {
        // Clears the wait before the next try, so the worker need not sit out the interval.
        m_nextConnect = {};
        useSoundServer(nullptr, false);
    }
    if (generation != m_seenGeneration) {
        m_seenGeneration = generation;
        // Requests taken after the reset belong to the new generation and stay.
        std::erase_if(m_segments, [generation](const auto &s) { return s->generation != generation; });
        // With 3 finished and 4 and 5 dropped, 5 > 3 posts a single stop with serial 5. A reset
        // when all was finished posts none.
        if (droppedThrough > m_completed) {
            m_completed = droppedThrough;
            if (!m_mouthAtRest)
                postMouth(PhonemeMouth::rest());
            postStopped(droppedThrough);
        }
    }
    followSegments(heard, drained);
}

// Turns the heard position into notices for the front segment: started, words, mouth, stopped. It
// goes on to the next while segments have ended, since several short ones may end within one tick.
void EspeakEngine::followSegments(std::int64_t heard, std::int64_t drained)
{
    while (!m_segments.empty()) {
        Segment &segment = *m_segments.front();
        if (segment.audible && !segment.started && heard > segment.startFrame) {
            segment.started = true;
            postStarted();
        }
        while (segment.started && !segment.words.empty() && heard - segment.startFrame >= segment.words.front().frame) {
            postWord(segment.serial, segment.words.front().span);
            segment.words.pop_front();
        }
        if (segment.started && heard - segment.lastMouthFrame >= MouthIntervalFrames) {
            segment.lastMouthFrame = heard;
            postMouth(segment.track.at(int(millisecondsOf(heard - segment.startFrame))));
        }
        // Either position may be the one to reach the end, so both are looked at. An open end, -1,
        // counts as not ended.
        const bool ended = segment.endFrame >= 0 && (heard >= segment.endFrame || drained >= segment.endFrame);
        if (!ended)
            return;
        // A segment can end by draining before its first frame was seen as heard; it still gets
        // its start ahead of its stop.
        if (segment.audible && !segment.started)
            postStarted();
        // Words not yet due, such as one placed at the very end, are reported before the stop and
        // not lost.
        for (const Segment::Word &word : segment.words)
            postWord(segment.serial, word.span);
        if (segment.audible || !m_mouthAtRest)
            postMouth(PhonemeMouth::rest());
        // Keeps a later reset from posting a stop for this request again.
        m_completed = segment.serial;
        postStopped(segment.serial);
        m_segments.pop_front();
    }
}

} // namespace cardeon::speech
