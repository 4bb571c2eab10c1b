// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/TakeSoundServer.h"

#include "recording/TakeEndDetector.h"
#include "soundserver/PulseLoopLock.h"
#include "soundserver/PulseWait.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>

#include <algorithm>
#include <cstring>

namespace cardeon::recording {

namespace {

// Runs a PulseAudio client on a threaded main loop of its own, with at most one record stream and
// one playback stream. The stream callbacks come on the loop's thread: recorded samples go through
// the detector into m_take, and m_playing is written out as the server asks for it. Public calls
// take the loop's lock and then m_state, while callbacks already run inside the loop's lock and
// take m_state alone. Results go back as notices, queued by post() and turned into signals by
// deliverNotices() on the object's thread.
constexpr pa_sample_spec TakeFormat { PA_SAMPLE_S16LE, TakeSampleRate, 1 };

// At 16000 frames a second and 2 bytes a frame, 20 ms are 640 bytes and 100 ms are 3200.
std::uint32_t bytesFor(int milliseconds)
{
    return static_cast<std::uint32_t>(pa_usec_to_bytes(pa_usec_t(milliseconds) * 1000, &TakeFormat));
}

// Sorts the context's last error for a take whose source never opened; an error not listed here
// counts as the server being lost.
TakeFailure failureOf(int error)
{
    switch (error) {
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
        return TakeFailure::Refused;
    case PA_ERR_NOENTITY:
    case PA_ERR_KILLED:
    case PA_ERR_NODATA:
        return TakeFailure::NoSource;
    default:
        return TakeFailure::ServerLost;
    }
}

// Called with the loop's lock and m_state held. The callbacks are removed before the disconnect,
// so that a state change it causes cannot run a handler that takes m_state again, which is not
// recursive. The caller's pointer becomes null, and that is how the rest of the class knows the
// stream is over.
void forget(pa_stream *&stream)
{
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

} // namespace

TakeSoundServer::TakeSoundServer(QObject *parent)
    : QObject(parent)
{
    // Lets TakeResult, the argument of takeEnded(), travel through queued connections.
    qRegisterMetaType<TakeResult>();
}

std::unique_ptr<TakeSoundServer> TakeSoundServer::connect(std::chrono::milliseconds timeout)
{
    std::unique_ptr<TakeSoundServer> server(new TakeSoundServer);
    // When start() fails halfway, the destructor releases whatever it had made so far.
    if (!server->start(timeout))
        return nullptr;
    return server;
}

bool TakeSoundServer::start(std::chrono::milliseconds timeout)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return false;
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "cardeon");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "cardeon");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "cardeon", properties);
    pa_proplist_free(properties);
    if (!m_context)
        return false;
    // Set before connecting, and before the loop's thread runs, so no state change is missed.
    pa_context_set_state_callback(m_context, &TakeSoundServer::onContextState, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    if (pa_threaded_mainloop_start(m_loop) < 0)
        return false;
    // From here on the loop's thread is running, so the context may be touched only under its
    // lock. onContextState signals the loop at each change of state.
    const soundserver::PulseLoopLock lock(m_loop);
    return soundserver::waitLocked(
        m_loop, m_context, timeout, [this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; });
}

TakeSoundServer::~TakeSoundServer()
{
    // start() may have failed at any of its steps, so the loop, the context and the streams can
    // each still be null here.
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    {
        const std::lock_guard state(m_state);
        forget(m_record);
        forget(m_playback);
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    // The lock must be released before the stop, which waits for the loop's thread to finish; that
    // thread may need the lock to get there.
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

bool TakeSoundServer::startTake(std::chrono::milliseconds longest, const QByteArray &source)
{
    const soundserver::PulseLoopLock lock(m_loop);
    pa_stream *stream = nullptr;
    {
        const std::lock_guard state(m_state);
        if (m_record)
            return false;
        m_take.clear();
        m_opened = false;
        // The limit is handed over in frames: 10000 ms become 160000.
        m_detector = std::make_unique<TakeEndDetector>(std::int64_t(longest.count()) * TakeSampleRate / 1000);
        if (!m_connectionLost && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
            stream = pa_stream_new(m_context, "Shadowing take", &TakeFormat, nullptr);
        // Without a stream the call still returns true: the failure arrives through takeEnded(),
        // with no takeOpened() before it.
        if (!stream) {
            post({ Notice::Kind::Ended, { TakeFailure::ServerLost, {} } });
            return true;
        }
        m_record = stream;
    }
    // Outside the state lock: the stream's callbacks take it, and connecting calls them at once.
    pa_stream_set_state_callback(stream, &TakeSoundServer::onRecordState, this);
    pa_stream_set_read_callback(stream, &TakeSoundServer::onReadable, this);
    pa_buffer_attr attributes {};
    attributes.maxlength = std::uint32_t(-1);
    // Asks for the sound in pieces of one level step, 640 bytes, so the end of speech is noticed
    // soon after it happens.
    attributes.fragsize = bytesFor(LevelStepMilliseconds);
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(stream, source.isEmpty() ? nullptr : source.constData(), &attributes, flags) < 0) {
        const std::lock_guard state(m_state);
        // The state callback may already have ended this take during the call above. The
        // comparison keeps takeEnded() from being sent twice.
        if (m_record == stream)
            endTake(failureOf(pa_context_errno(m_context)));
    }
    return true;
}

void TakeSoundServer::finishTake()
{
    const soundserver::PulseLoopLock lock(m_loop);
    const std::lock_guard state(m_state);
    // Does nothing when the take has already ended by itself, so a late call sends no second
    // takeEnded().
    if (m_record)
        endTake(TakeFailure::None);
}

bool TakeSoundServer::recording() const
{
    const soundserver::PulseLoopLock lock(m_loop);
    const std::lock_guard state(m_state);
    return m_record != nullptr;
}

bool TakeSoundServer::connectionLost()
{
    const soundserver::PulseLoopLock lock(m_loop);
    const std::lock_guard state(m_state);
    return m_connectionLost;
}

// Under both locks.
void TakeSoundServer::endTake(TakeFailure failure)
{
    TakeResult result;
    result.failure = failure;
    result.samples = std::move(m_take);
    // A moved-from vector holds unspecified contents, so it is emptied explicitly.
    m_take.clear();
    if (m_detector) {
        // The positions must be read before the detector is released below.
        result.heardSpeech = m_detector->heardSpeech();
        result.speechStartFrame = m_detector->speechStartFrame();
        result.speechEndFrame = m_detector->speechEndFrame();
        result.keepFromFrame = m_detector->keepFromFrame();
        result.keepToFrame = m_detector->keepToFrame();
    }
    forget(m_record);
    m_detector.reset();
    post({ Notice::Kind::Ended, std::move(result) });
}

void TakeSoundServer::onContextState(pa_context *context, void *self)
{
    auto *server = static_cast<TakeSoundServer *>(self);
    const std::lock_guard state(server->m_state);
    // True once the context has failed or been terminated. A running take still delivers what it
    // recorded up to then, and a running playback reports its end.
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
        server->m_connectionLost = true;
        if (server->m_record)
            server->endTake(TakeFailure::ServerLost);
        if (server->m_playback) {
            forget(server->m_playback);
            server->post({ Notice::Kind::PlayEnded, {} });
        }
    }
    // Wakes the wait in start(), which checks the context's state again.
    pa_threaded_mainloop_signal(server->m_loop, 0);
}

void TakeSoundServer::onRecordState(pa_stream *stream, void *self)
{
    auto *server = static_cast<TakeSoundServer *>(self);
    const std::lock_guard state(server->m_state);
    // A call for a stream that is no longer the current one must not touch the new take.
    if (stream != server->m_record)
        return;
    const pa_stream_state_t now = pa_stream_get_state(stream);
    if (now == PA_STREAM_READY && !server->m_opened) {
        server->m_opened = true;
        server->post({ Notice::Kind::Opened, {} });
    } else if (!PA_STREAM_IS_GOOD(now)) {
        // The order decides the reason: a dead context brings its streams down too, so it is
        // checked first. A stream that never opened is explained by the context's error, and one
        // that had opened has lost its source.
        const bool serverGone = !PA_CONTEXT_IS_GOOD(pa_context_get_state(server->m_context));
        TakeFailure failure = TakeFailure::SourceLost;
        if (serverGone)
            failure = TakeFailure::ServerLost;
        else if (!server->m_opened)
            failure = failureOf(pa_context_errno(server->m_context));
        server->endTake(failure);
    }
}

void TakeSoundServer::onReadable(pa_stream *stream, std::size_t, void *self)
{
    auto *server = static_cast<TakeSoundServer *>(self);
    const std::lock_guard state(server->m_state);
    server->readTake(stream);
}

void TakeSoundServer::readTake(pa_stream *stream)
{
    // endTake() sets m_record to null, so the condition is checked again before each use of the
    // stream.
    while (m_record == stream && pa_stream_readable_size(stream) > 0) {
        const void *data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0)
            return;
        // Nothing is buffered, and an empty peek must not be followed by a drop.
        if (bytes == 0)
            return;
        const std::size_t count = bytes / sizeof(std::int16_t);
        bool over = false;
        // PulseAudio reports a hole as a null pointer with a length that is not zero.
        if (data) {
            const auto *samples = static_cast<const std::int16_t *>(data);
            const std::size_t before = m_take.size();
            m_take.insert(m_take.end(), samples, samples + count);
            over = m_detector->feed(m_take.data() + before, count);
            // Cuts the take to the frames the detector has counted, so that its frame positions
            // are valid indexes into m_take.
            m_take.resize(std::size_t(m_detector->framesSeen()));
        } else {
            // A hole in the stream: quiet of its length.
            m_take.resize(m_take.size() + count, 0);
            std::vector<std::int16_t> quiet(count, 0);
            over = m_detector->feed(quiet.data(), count);
            m_take.resize(std::size_t(m_detector->framesSeen()));
        }
        // The piece is dropped before endTake() lets go of the stream.
        pa_stream_drop(stream);
        if (over) {
            endTake(TakeFailure::None);
            return;
        }
    }
}

bool TakeSoundServer::play(const TakeSamples &samples)
{
    const soundserver::PulseLoopLock lock(m_loop);
    pa_stream *stream = nullptr;
    {
        const std::lock_guard state(m_state);
        // Comes before the checks, so an empty sound also stops the current one. The playback
        // replaced here sends no playEnded().
        forget(m_playback);
        if (m_connectionLost || samples.empty())
            return false;
        stream = pa_stream_new(m_context, "Shadowing take", &TakeFormat, nullptr);
        if (!stream)
            return false;
        m_playback = stream;
        // A copy, because onWritable reads from it long after the caller's samples may be gone.
        m_playing = samples;
        m_playSent = 0;
    }
    // Outside the state lock: the stream's callbacks take it, and connecting calls them at once.
    pa_stream_set_state_callback(stream, &TakeSoundServer::onPlaybackState, this);
    pa_stream_set_write_callback(stream, &TakeSoundServer::onWritable, this);
    pa_buffer_attr attributes {};
    attributes.maxlength = std::uint32_t(-1);
    attributes.tlength = bytesFor(100);
    attributes.prebuf = std::uint32_t(-1);
    attributes.minreq = std::uint32_t(-1);
    attributes.fragsize = std::uint32_t(-1);
    // The timing flags keep the stream's clock updated and interpolated, which
    // playedMilliseconds() relies on.
    const auto flags
        = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    if (pa_stream_connect_playback(stream, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
        const std::lock_guard state(m_state);
        if (m_playback == stream)
            forget(m_playback);
        return false;
    }
    return true;
}

void TakeSoundServer::stopPlaying()
{
    const soundserver::PulseLoopLock lock(m_loop);
    const std::lock_guard state(m_state);
    forget(m_playback);
}

int TakeSoundServer::playedMilliseconds()
{
    const soundserver::PulseLoopLock lock(m_loop);
    const std::lock_guard state(m_state);
    pa_usec_t time = 0;
    // The time is not available until the server's first timing report, and until then the answer
    // is 0.
    if (!m_playback || pa_stream_get_time(m_playback, &time) < 0)
        return 0;
    return int(time / 1000);
}

void TakeSoundServer::onPlaybackState(pa_stream *stream, void *self)
{
    auto *server = static_cast<TakeSoundServer *>(self);
    const std::lock_guard state(server->m_state);
    if (stream == server->m_playback && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
        forget(server->m_playback);
        server->post({ Notice::Kind::PlayEnded, {} });
    }
}

void TakeSoundServer::onWritable(pa_stream *stream, std::size_t bytes, void *self)
{
    auto *server = static_cast<TakeSoundServer *>(self);
    const std::lock_guard state(server->m_state);
    if (stream == server->m_playback)
        server->feedPlayback(bytes);
}

void TakeSoundServer::feedPlayback(std::size_t bytes)
{
    const std::size_t left = m_playing.size() - m_playSent;
    // A request for 3200 bytes has room for 1600 samples; with 1000 left, only those 1000 are
    // written.
    const std::size_t count = std::min(left, bytes / sizeof(std::int16_t));
    if (count > 0) {
        // With no free callback given, PulseAudio copies the data, so m_playing may be replaced
        // afterwards.
        pa_stream_write(
            m_playback, m_playing.data() + m_playSent, count * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE);
        m_playSent += count;
    }
    // The count makes sure the drain is asked for once, by the call that wrote the last sample;
    // later requests find nothing left.
    if (m_playSent == m_playing.size() && count > 0) {
        // Forgetting the stream cancels the drain, so its callback never sees a stream gone.
        pa_operation *drain = pa_stream_drain(m_playback, &TakeSoundServer::onDrained, this);
        if (drain)
            pa_operation_unref(drain);
    }
}

void TakeSoundServer::onDrained(pa_stream *stream, int, void *self)
{
    auto *server = static_cast<TakeSoundServer *>(self);
    const std::lock_guard state(server->m_state);
    if (stream != server->m_playback)
        return;
    // Reached when the server has played everything written, so playEnded() follows the sound
    // heard and not the last write.
    forget(server->m_playback);
    server->post({ Notice::Kind::PlayEnded, {} });
}

// May be called from either thread, often with m_state held, so it only queues. One posted
// delivery serves all notices that gather before it runs.
void TakeSoundServer::post(Notice notice)
{
    const std::lock_guard lock(m_noticeLock);
    m_notices.push_back(std::move(notice));
    if (m_deliveryPosted)
        return;
    m_deliveryPosted = true;
    // By name: the notice itself waits under the lock, so the hand-over is one the thread
    // sanitizer sees.
    QMetaObject::invokeMethod(this, "deliverNotices", Qt::QueuedConnection);
}

void TakeSoundServer::deliverNotices()
{
    std::vector<Notice> notices;
    {
        const std::lock_guard lock(m_noticeLock);
        // The list and the flag change under one lock: a notice added after the swap finds the
        // flag false and posts a new delivery. The signals go out with no lock held, because a
        // slot may call startTake() or play(), which can lead back to post().
        notices.swap(m_notices);
        m_deliveryPosted = false;
    }
    for (const Notice &notice : notices) {
        switch (notice.kind) {
        case Notice::Kind::Opened:
            emit takeOpened();
            break;
        case Notice::Kind::Ended:
            emit takeEnded(notice.result);
            break;
        case Notice::Kind::PlayEnded:
            emit playEnded();
            break;
        }
    }
}

} // namespace cardeon::recording
