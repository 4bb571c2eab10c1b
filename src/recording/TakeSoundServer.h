// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeResult.h"

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace cardeon::recording {

class TakeEndDetector;

// Records takes from the sound server and plays them back: a record stream from the default
// source (or a named one), opened only when a take starts and closed when it ends, and a
// playback stream for each take played. The source is never followed to another one when it
// goes away: the take ends with SourceLost. Signals are sent on the object's thread, queued.
// Calls from the object's thread only.
class TakeSoundServer final : public QObject
{
    Q_OBJECT
public:
    // Empty when no server answers within the time given (it is never started on demand).
    static std::unique_ptr<TakeSoundServer> connect(std::chrono::milliseconds timeout = ConnectTimeout);
    ~TakeSoundServer() override;
    TakeSoundServer(const TakeSoundServer &) = delete;
    TakeSoundServer &operator=(const TakeSoundServer &) = delete;

    static constexpr std::chrono::milliseconds ConnectTimeout { 2000 };
    // A source that has not opened by then counts as missing.
    static constexpr std::chrono::milliseconds OpenTimeout { 2000 };

    // Opens the source and records until the learner has said something and stopped, or the
    // time allowed has run out. takeOpened() follows once the source records, then takeEnded().
    // False while a take is being recorded.
    bool startTake(std::chrono::milliseconds longest, const QByteArray &source = {});
    // Ends a take at once; takeEnded() follows with what was recorded.
    void finishTake();
    bool recording() const;
    // Plays sound at TakeSampleRate; stops whatever this object was playing.
    bool play(const TakeSamples &samples);
    void stopPlaying();
    // How much of what play() was given has been heard, in milliseconds.
    int playedMilliseconds();
    // The connection is gone: make a new object.
    bool connectionLost();

signals:
    void takeOpened();
    void takeEnded(const cardeon::recording::TakeResult &result);
    void playEnded();

private slots:
    void deliverNotices();

private:
    struct Notice
    {
        enum class Kind
        {
            Opened,
            Ended,
            PlayEnded,
        };
        Kind kind = Kind::Opened;
        TakeResult result;
    };
    explicit TakeSoundServer(QObject *parent = nullptr);
    void post(Notice notice);
    bool start(std::chrono::milliseconds timeout);
    void readTake(pa_stream *stream);
    void endTake(TakeFailure failure);
    void feedPlayback(std::size_t bytes);

    static void onContextState(pa_context *context, void *self);
    static void onRecordState(pa_stream *stream, void *self);
    static void onReadable(pa_stream *stream, std::size_t bytes, void *self);
    static void onPlaybackState(pa_stream *stream, void *self);
    static void onWritable(pa_stream *stream, std::size_t bytes, void *self);
    static void onDrained(pa_stream *stream, int success, void *self);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    // Below: under m_state, always taken inside the main loop's lock (the callbacks run with it).
    mutable std::mutex m_state;
    pa_stream *m_record = nullptr;
    pa_stream *m_playback = nullptr;
    std::unique_ptr<TakeEndDetector> m_detector;
    TakeSamples m_take;
    bool m_opened = false;
    TakeSamples m_playing;
    std::size_t m_playSent = 0;
    bool m_connectionLost = false;
    // Notices on their way to the object's thread, in order; a lock of their own, taken last.
    std::mutex m_noticeLock;
    std::vector<Notice> m_notices;
    bool m_deliveryPosted = false;
};

} // namespace cardeon::recording
