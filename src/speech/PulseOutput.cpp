// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/PulseOutput.h"

#include "soundserver/PulseLoopLock.h"
#include "soundserver/PulseWait.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <vector>

namespace cardeon::speech {

namespace {

// What espeak-ng produces: 16-bit mono at its own rate.
constexpr pa_sample_spec SampleFormat { PA_SAMPLE_S16LE, AudioOutput::SampleRate, 1 };

// Both locks, for calls from outside the main loop's thread.
class Guard
{
public:
    Guard(pa_threaded_mainloop *loop, std::mutex &state)
        : m_loop(loop)
        , m_state(state)
    {
    }

private:
    // Members are built in this order, so the loop's lock is taken first and released last. The
    // callbacks already hold the loop's lock when they take the state lock; the reverse order here
    // could deadlock with them.
    soundserver::PulseLoopLock m_loop;
    std::lock_guard<std::mutex> m_state;
};

std::uint32_t bytesFor(int milliseconds)
{
    // The library counts in microseconds, hence the factor of 1000, and rounds down to whole
    // frames.
    return static_cast<std::uint32_t>(pa_usec_to_bytes(pa_usec_t(milliseconds) * 1000, &SampleFormat));
}

} // namespace

std::unique_ptr<PulseOutput> PulseOutput::connect(std::chrono::milliseconds timeout)
{
    // Connecting is a second step after construction: when start gives up halfway, the pointer
    // destroys the object and the destructor frees whatever had been made by then.
    std::unique_ptr<PulseOutput> output(new PulseOutput);
    if (!output->start(timeout))
        return nullptr;
    return output;
}

bool PulseOutput::start(std::chrono::milliseconds timeout)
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
    // Set before connecting, so that no change of state is missed.
    pa_context_set_state_callback(m_context, &PulseOutput::onContextState, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    // Up to here no other thread runs, so the context could be set up without a lock. From here
    // on, calls on the context and the stream need the loop's lock.
    if (pa_threaded_mainloop_start(m_loop) < 0)
        return false;
    const soundserver::PulseLoopLock lock(m_loop);
    // A frozen server accepts the connection and then never answers: both steps have a deadline.
    const auto contextReady = [this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; };
    // Each step gets the full timeout, not a share of it: with the default 2000 ms the two
    // together may take about 4 seconds.
    return soundserver::waitLocked(m_loop, m_context, timeout, contextReady) && waitForStream(timeout);
}

bool PulseOutput::waitForStream(std::chrono::milliseconds timeout)
{
    // The caller must hold the loop's lock and the context must be ready, as in start.
    m_stream = pa_stream_new(m_context, "Speech", &SampleFormat, nullptr);
    if (!m_stream)
        return false;
    pa_stream_set_state_callback(m_stream, &PulseOutput::onStreamState, this);
    pa_stream_set_write_callback(m_stream, &PulseOutput::onWritable, this);
    pa_buffer_attr attributes {};
    attributes.maxlength = std::uint32_t(-1);
    attributes.tlength = bytesFor(BufferMilliseconds);
    // Playback begins once 5 ms have arrived, so even a short text starts promptly, and the server
    // asks for more in pieces of at least 5 ms. The fields set to -1 leave the choice to the
    // server.
    attributes.prebuf = bytesFor(5);
    attributes.minreq = bytesFor(5);
    attributes.fragsize = std::uint32_t(-1);
    // The first flag makes the server count the device's own buffer in the latency asked for; the
    // second keeps the timing info that heardFrame reads refreshed.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(m_stream, nullptr, &attributes, flags, nullptr, nullptr) < 0)
        return false;
    // A failed stream also ends the wait, so a refusal does not use up the whole timeout. The
    // state check after the wait then tells ready from failed.
    const auto settled = [this] {
        return !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)) || pa_stream_get_state(m_stream) == PA_STREAM_READY;
    };
    return soundserver::waitLocked(m_loop, m_context, timeout, settled)
        && pa_stream_get_state(m_stream) == PA_STREAM_READY;
}

PulseOutput::~PulseOutput()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        // Callbacks are removed before disconnecting, since a disconnect changes the state and
        // would call back into an object that is being destroyed.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_unlock(m_loop);
    // Stopping waits for the loop's thread to end, and that thread may need the lock, so the lock
    // must be released first.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::onContextState(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    // Runs on the loop's thread with the loop's lock already held, so only the state lock is taken
    // here; Guard is for other threads.
    const std::lock_guard lock(output->m_state);
    // A failed or ended connection sets the flag for good: nothing clears it, and sending stops
    // from then on.
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        output->m_failed = true;
    pa_threaded_mainloop_signal(output->m_loop, 0);
}

void PulseOutput::onStreamState(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    const std::lock_guard lock(output->m_state);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output->m_failed = true;
    pa_threaded_mainloop_signal(output->m_loop, 0);
}

void PulseOutput::onWritable(pa_stream *, std::size_t, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    const std::lock_guard lock(output->m_state);
    // Sending comes first, because maybeDrain acts only once the queue is empty.
    output->pump();
    output->maybeDrain();
}

void PulseOutput::onDrained(pa_stream *, int success, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    const std::lock_guard lock(output->m_state);
    output->m_drainPending = false;
    // Only what had been sent when the drain was asked for is known to be heard: anything sent
    // later may have reached the server after it answered.
    if (success)
        output->m_drained = std::max(output->m_drained, output->m_drainTarget);
    output->maybeDrain();
}

void PulseOutput::sendFrames(std::size_t frames)
{
    frames = std::min(frames, m_pending.size());
    if (frames == 0 || m_failed)
        return;
    // A deque's samples need not lie in one block, so they are copied into one. With no free
    // callback given, the library takes its own copy and the chunk may go when this returns.
    std::vector<std::int16_t> chunk(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(frames));
    if (pa_stream_write(m_stream, chunk.data(), chunk.size() * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE)
        < 0) {
        m_failed = true;
        return;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(frames));
    // Counted only after a successful write, so m_sent is the number of frames handed to the
    // stream.
    m_sent += std::int64_t(frames);
}

void PulseOutput::pump()
{
    if (m_paused || m_failed || m_pending.empty())
        return;
    // The size is in bytes and (size_t)-1 reports an error. With one 16-bit channel a frame is two
    // bytes: 100 writable bytes let 50 frames go.
    const std::size_t writable = pa_stream_writable_size(m_stream);
    if (writable == std::size_t(-1))
        return;
    sendFrames(writable / sizeof(std::int16_t));
}

void PulseOutput::maybeDrain()
{
    // A request that cannot be met yet stays set and is tried again when the server wants data,
    // when an earlier drain ends or when a pause is lifted.
    if (!m_wantDrain || m_drainPending || m_paused || m_failed || !m_pending.empty())
        return;
    pa_operation *operation = pa_stream_drain(m_stream, &PulseOutput::onDrained, this);
    if (!operation)
        return;
    // This gives up only our reference; the operation goes on and onDrained is still called.
    pa_operation_unref(operation);
    m_wantDrain = false;
    m_drainPending = true;
    m_drainTarget = m_sent;
}

void PulseOutput::fadeHead(bool fadeIn)
{
    const std::size_t frames = std::min<std::size_t>(FadeFrames, m_pending.size());
    for (std::size_t i = 0; i < frames; ++i) {
        // With 3 frames a fade-in has gains 0.25, 0.5 and 0.75, and a fade-out the same in
        // reverse. A shorter queue gets a shorter ramp, and an empty one is left alone.
        const double ramp = double(i + 1) / double(frames + 1);
        const double gain = fadeIn ? ramp : 1.0 - ramp;
        m_pending[i] = static_cast<std::int16_t>(m_pending[i] * gain);
    }
}

void PulseOutput::append(const std::int16_t *samples, std::size_t count)
{
    const Guard guard(m_loop, m_state);
    m_pending.insert(m_pending.end(), samples, samples + count);
    pump();
}

std::int64_t PulseOutput::endFrame()
{
    const Guard guard(m_loop, m_state);
    // Includes the frames still waiting here, so the end moves back when drop clears the queue.
    return m_sent + std::int64_t(m_pending.size());
}

std::int64_t PulseOutput::heardFrame()
{
    const Guard guard(m_loop, m_state);
    if (m_failed)
        return m_heard;
    // Asks for fresh timing without waiting for the answer, which serves a later call; this one
    // uses what is already known.
    if (pa_operation *update = pa_stream_update_timing_info(m_stream, nullptr, nullptr))
        pa_operation_unref(update);
    const pa_timing_info *timing = pa_stream_get_timing_info(m_stream);
    pa_usec_t time = 0;
    if (!timing || pa_stream_get_time(m_stream, &time) < 0)
        return m_heard;
    // The timing info is as old as its time stamp; while the device plays, time moves on.
    if (timing->playing)
        time += pa_timeval_age(&timing->timestamp);
    // Microseconds to frames: 500000 gives half of SampleRate.
    const auto frames = std::int64_t(time * SampleRate / PA_USEC_PER_SEC);
    // The position never runs backwards and never passes what was sent, even when the estimated
    // time does.
    m_heard = std::max(m_heard, std::min(frames, m_sent));
    return m_heard;
}

std::int64_t PulseOutput::drainedFrame()
{
    const Guard guard(m_loop, m_state);
    return m_drained;
}

void PulseOutput::requestDrain()
{
    const Guard guard(m_loop, m_state);
    m_wantDrain = true;
    maybeDrain();
}

void PulseOutput::setPaused(bool paused)
{
    const Guard guard(m_loop, m_state);
    // Repeating the current state must do nothing, or the waiting samples would be faded a second
    // time.
    if (paused == m_paused)
        return;
    if (paused) {
        // The fade plays out behind the server's short buffer; the rest waits here.
        fadeHead(false);
        // Unlike pump, sendFrames does not ask how much is writable, so the fade goes out even
        // when the server's buffer is full.
        sendFrames(FadeFrames);
        m_paused = true;
    } else {
        m_paused = false;
        // The fade must be applied before pump sends the first samples.
        fadeHead(true);
        pump();
        maybeDrain();
    }
}

void PulseOutput::drop()
{
    const Guard guard(m_loop, m_state);
    // While paused, the fade-out has already been sent, so the waiting samples can go without
    // another.
    if (!m_paused) {
        fadeHead(false);
        sendFrames(FadeFrames);
    }
    m_pending.clear();
    m_paused = false;
    // m_drainPending stays as it is: a drain under way still ends in onDrained, and clearing the
    // flag would allow a second one beside it.
    m_wantDrain = false;
}

bool PulseOutput::failed()
{
    const Guard guard(m_loop, m_state);
    return m_failed;
}

} // namespace cardeon::speech
