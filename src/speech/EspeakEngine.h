// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/SpeechEngine.h"
#include "speech/SpokenText.h"

#include <QByteArray>
#include <map>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cardeon::speech {

class AudioOutput;
class FliteLibrary;
class JapaneseReader;

// The program's speech engine on espeak-ng: every installed language as a voice, and each also as
// a female voice (an espeak-ng variant); made WithFlite, Flite's US English voices besides, listed
// first. Synthesis runs on one worker thread, which also follows the sound as it is heard and
// sends the notifications (audio start, words, mouth records eased between phonemes, audio stop)
// to the GUI thread at the moments they belong to. Both engines' sound goes through one output:
// the sound server, or a silent real-time output when none answers.
//
// A text in two scripts is said by two voices within one request: Latin-script words inside a
// Japanese voice's text by the English voice of the built-in 1st-language default, Japanese
// inside an English voice's text by the first Japanese voice (with the kanji's readings).
class EspeakEngine final : public SpeechEngine
{
    Q_OBJECT
public:
    // The data folder holds espeak-ng's data; empty means ESPEAK_DATA_PATH or the system's.
    explicit EspeakEngine(const QString &dataFolder = QString(), QObject *parent = nullptr);
    struct WithFliteTag
    {
        explicit WithFliteTag() = default;
    };
    static inline const WithFliteTag WithFlite = WithFliteTag();
    EspeakEngine(WithFliteTag, const QString &dataFolder = QString(), QObject *parent = nullptr);
    ~EspeakEngine() override;
    EspeakEngine(const EspeakEngine &) = delete;
    EspeakEngine &operator=(const EspeakEngine &) = delete;

    // The variant that makes a language voice female.
    static constexpr const char *FemaleVariant = "f3";
    // The identifier of the voice espeak-ng knows by this name ("gmw/en-US", "gmw/en-US+f3").
    static VoiceId voiceIdFor(const QByteArray &espeakName);
    // The identifier of Flite's voice of this name ("slt").
    static VoiceId fliteVoiceIdFor(const QByteArray &fliteName);
    // True when sound goes to the sound server (else it is paced silently). The connection is
    // made on the worker, with a deadline, and made again while there is none.
    bool usesSoundServer() const { return m_soundServer.load(); }

    QList<VoiceInfo> voices() const override { return m_voices; }
    std::optional<VoiceInfo> bestMatch(const VoiceId &wanted) const override;
    bool open(const VoiceId &id) override;
    void close() override;
    bool isOpen() const override { return m_open.has_value(); }
    std::optional<VoiceInfo> openVoice() const override { return m_open; }
    std::uint64_t speak(const QString &text, bool tagged) override;
    void pause() override;
    void resume() override;
    void reset() override;
    int speed() const override { return m_speed; }
    void setSpeed(int wordsPerMinute) override;
    int pitch() const override { return m_pitch; }
    void setPitch(int pitch) override;
    // Runs on the caller's thread, beside playback. Each engine library synthesizes one text at a
    // time for the whole process, so renders on two threads run side by side only while they use
    // different libraries (Flite's English beside espeak-ng's Japanese); otherwise one waits.
    RenderedSpeech render(const RenderRequest &request) override;
    // 1 for Flite's voices, 0 for espeak-ng's.
    int synthesizerOf(const VoiceId &voice) const override;

    // How often the worker tries again while there is no sound server.
    static constexpr std::chrono::milliseconds ReconnectInterval { 1000 };

signals:
    // The sound server became reachable or went away; sent once after the first try as well.
    void soundServerChanged(bool reachable);

private slots:
    void deliverNotices();

private:
    struct Notice
    {
        enum class Kind
        {
            Started,
            Stopped,
            Mouth,
            Attributes,
            Word,
            SoundServer // serial: 1 when the sound server is reachable
        };
        Kind kind = Kind::Started;
        std::uint64_t serial = 0;
        mouth::MouthRecord record {};
        TextSpan word {};
    };
    // A voice as its engine knows it.
    struct EngineVoice
    {
        bool flite = false;
        bool japanese = false;
        QByteArray name; // empty: none
    };
    struct Request
    {
        std::uint64_t serial = 0;
        QString text;
        bool tagged = false;
        EngineVoice voice;
        // Who says the words of the other script.
        EngineVoice english;
        EngineVoice japanese;
        int rate = DefaultSpeed;
        int pitch = DefaultPitch;
        std::uint64_t generation = 0;
    };
    struct Segment;
    struct Piece;
    class SegmentSink;
    class EspeakSink;
    class FliteSink;

    void listVoices();
    void dropEverything();
    void run();
    void synthesize(const Request &request);
    RenderedSpeech renderNow(const Request &request);
    // Into the output, or into memory when given.
    void synthesizePiece(
        const Request &request, const Piece &piece, Segment &segment, std::vector<std::int16_t> *memory = nullptr);
    std::vector<Piece> piecesOf(const Request &request) const;
    // Worker only: waits, following the sound meanwhile, until the output holds at most this
    // much not yet heard; a long text thus keeps only seconds of its sound, and a reset or a
    // close is seen at once. False once the request is stale.
    bool waitForListener(std::uint64_t generation, std::int64_t aheadFrames);
    // The kana a Japanese piece is said in, by the one reader that speech and renders on any
    // thread share (a reader is not thread-safe).
    SpokenText readingOf(const Piece &piece);
    EngineVoice engineVoiceOf(const std::optional<VoiceInfo> &voice) const;
    void tick();
    void followSegments(std::int64_t heard, std::int64_t drained);
    void post(const Notice &notice);
    void postStarted();
    void postStopped(std::uint64_t serial);
    void postMouth(const mouth::MouthRecord &record);
    void postWord(std::uint64_t serial, const TextSpan &span);
    // Worker only: tries the sound server when there is none and nothing is playing, at most
    // once a ReconnectInterval unless a request is waiting to be heard.
    void connectSoundServer(bool requestWaiting);
    void useSoundServer(std::unique_ptr<AudioOutput> output, bool reachable);

    // Set in the constructor, read-only afterwards: any thread may read them.
    QString m_dataFolder;
    QList<VoiceInfo> m_voices;
    std::map<VoiceId, EngineVoice> m_engineVoices;

    // GUI thread only.
    std::optional<VoiceInfo> m_open;
    EngineVoice m_openVoice;
    int m_speed = DefaultSpeed;
    int m_pitch = DefaultPitch;
    std::uint64_t m_lastSerial = 0;

    // Written by the worker, read anywhere.
    std::atomic<bool> m_soundServer = false;

    // Shared with the worker, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    std::unique_ptr<AudioOutput> m_output;
    std::uint64_t m_generation = 0;
    std::uint64_t m_lastQueued = 0;
    std::uint64_t m_droppedThrough = 0;
    bool m_stopping = false;

    // The worker and renders on any thread share one reader, under its own lock.
    std::mutex m_readerMutex;
    std::unique_ptr<JapaneseReader> m_reader;

    // Notices on their way to the GUI thread, in order.
    std::mutex m_noticeMutex;
    std::vector<Notice> m_notices;
    bool m_deliveryPosted = false;

    // Worker thread only.
    std::deque<std::shared_ptr<Segment>> m_segments;
    FliteLibrary *m_flite = nullptr; // the process's one, used by the worker only
    std::uint64_t m_seenGeneration = 0;
    std::uint64_t m_completed = 0;
    bool m_mouthAtRest = true;
    std::chrono::steady_clock::time_point m_nextConnect {};
    std::optional<bool> m_reportedServer;

    std::thread m_worker;
};

} // namespace cardeon::speech
