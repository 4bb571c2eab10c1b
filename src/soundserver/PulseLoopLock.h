// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <pulse/thread-mainloop.h>

namespace cardeon::soundserver {

// Holds a libpulse threaded main loop's lock for a scope. Every call into a context or stream of
// that loop from another thread runs inside one; its callbacks already run with it held.
class PulseLoopLock
{
public:
    explicit PulseLoopLock(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~PulseLoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    PulseLoopLock(const PulseLoopLock &) = delete;
    PulseLoopLock &operator=(const PulseLoopLock &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

} // namespace cardeon::soundserver
