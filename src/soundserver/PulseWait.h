// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/thread-mainloop.h>

#include <chrono>
#include <functional>
#include <mutex>

namespace cardeon::soundserver {

// Waits, with the loop's lock held (see PulseLoopLock), until finished() holds, the context fails
// or the time is up, and answers finished(). A server that is slow, frozen or gone never holds
// the caller longer than the time given. Callbacks that change what finished() reads must
// signal the loop.
inline bool waitLocked(pa_threaded_mainloop *loop, pa_context *context, std::chrono::milliseconds timeout,
    const std::function<bool()> &finished)
{
    // Set on the loop's thread and read here, both under the loop's lock; under a lock of its own
    // as well, so that a checker which cannot see into the sound library sees the hand-over.
    struct Deadline
    {
        pa_threaded_mainloop *loop = nullptr;
        std::mutex mutex;
        bool passed = false;
        bool hasPassed()
        {
            const std::lock_guard lock(mutex);
            return passed;
        }
    } deadline;
    deadline.loop = loop;
    const auto onDeadline = [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata) {
        auto *self = static_cast<Deadline *>(userdata);
        {
            const std::lock_guard lock(self->mutex);
            self->passed = true;
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    };
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    pa_time_event *timer
        = pa_context_rttime_new(context, pa_rtclock_now() + static_cast<pa_usec_t>(micros), onDeadline, &deadline);
    while (!finished() && !deadline.hasPassed() && PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        pa_threaded_mainloop_wait(loop);
    if (timer)
        pa_threaded_mainloop_get_api(loop)->time_free(timer);
    return finished();
}

} // namespace cardeon::soundserver
