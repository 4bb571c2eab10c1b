// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/AudioOutput.h"

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace cardeon::speech {

// Sound through the sound server: one playback stream, application "cardeon", connected when the
// output is made and kept for its whole life (an idle device wakes late for a fresh stream). The
// server holds only a short buffer; the rest waits here, so a hold or a cut takes effect within
// that buffer and a few milliseconds of fade, without clicks.
class PulseOutput final : public AudioOutput
{
public:
    // Empty when no server answers within the time given (it is never started on demand).
    static std::unique_ptr<PulseOutput> connect(std::chrono::milliseconds timeout = ConnectTimeout);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    void append(const std::int16_t *samples, std::size_t count) override;
    std::int64_t endFrame() override;
    std::int64_t heardFrame() override;
    std::int64_t drainedFrame() override;
    void requestDrain() override;
    void setPaused(bool paused) override;
    void drop() override;
    bool failed() override;

    // The server's buffer length this output asks for.
    static constexpr int BufferMilliseconds = 25;
    // A server that has not answered by then counts as absent for now.
    static constexpr std::chrono::milliseconds ConnectTimeout { 2000 };

private:
    PulseOutput() = default;
    bool start(std::chrono::milliseconds timeout);
    bool waitForStream(std::chrono::milliseconds timeout);
    void pump();
    void maybeDrain();
    void sendFrames(std::size_t frames);
    void fadeHead(bool fadeIn);

    static void onContextState(pa_context *context, void *self);
    static void onStreamState(pa_stream *stream, void *self);
    static void onWritable(pa_stream *stream, std::size_t bytes, void *self);
    static void onDrained(pa_stream *stream, int success, void *self);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    // Everything below is guarded by this lock, always taken inside the main loop's lock (the
    // callbacks run with that one held). The loop's own lock alone would do, but a checker that
    // cannot see into the sound library would not know it.
    std::mutex m_state;
    std::deque<std::int16_t> m_pending;
    std::int64_t m_sent = 0;
    std::int64_t m_heard = 0;
    std::int64_t m_drained = 0;
    std::int64_t m_drainTarget = 0;
    bool m_paused = false;
    bool m_wantDrain = false;
    bool m_drainPending = false;
    bool m_failed = false;
};

} // namespace cardeon::speech
