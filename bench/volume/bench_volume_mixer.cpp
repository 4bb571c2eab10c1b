// SPDX-License-Identifier: GPL-3.0-or-later

// What a knob release or a mute press costs the mixer's own thread (the GUI thread only hands the
// request over), against the floor of one bare request to the same sound server (the server's
// information, on a connection of its own), both measured here in the same run. Last, what a
// frozen server costs that thread against the mixer's wait bound. Starts and stops a
// private server of its own, so no user's volumes are touched.
#include "PlaybackStream.h"
#include "support/PrivateSoundServer.h"

#include "volume/SoundServerMixer.h"

#include <QCoreApplication>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace cardeon;
using Clock = std::chrono::steady_clock;

namespace {

// One connection that asks the server for its information and waits for the answer.
class BareRequest
{
public:
    explicit BareRequest(const QByteArray &server)
    {
        m_loop = pa_threaded_mainloop_new();
        pa_threaded_mainloop_start(m_loop);
        pa_threaded_mainloop_lock(m_loop);
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "cardeon-bench");
        pa_context_set_state_callback(
            m_context,
            [](pa_context *, void *loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0); },
            m_loop);
        pa_context_connect(m_context, server.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr);
        while (
            PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) && pa_context_get_state(m_context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
        pa_threaded_mainloop_unlock(m_loop);
    }
    ~BareRequest()
    {
        pa_threaded_mainloop_lock(m_loop);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }
    BareRequest(const BareRequest &) = delete;
    BareRequest &operator=(const BareRequest &) = delete;

    bool ready() const { return pa_context_get_state(m_context) == PA_CONTEXT_READY; }

    void once()
    {
        pa_threaded_mainloop_lock(m_loop);
        bool done = false;
        struct Wait
        {
            pa_threaded_mainloop *loop;
            bool *done;
        } wait { m_loop, &done };
        pa_operation *operation = pa_context_get_server_info(
            m_context,
            [](pa_context *, const pa_server_info *, void *userdata) {
                auto *w = static_cast<Wait *>(userdata);
                *w->done = true;
                pa_threaded_mainloop_signal(w->loop, 0);
            },
            &wait);
        while (!done)
            pa_threaded_mainloop_wait(m_loop);
        pa_operation_unref(operation);
        pa_threaded_mainloop_unlock(m_loop);
    }

private:
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
};

// Best time of one call over the rounds, in microseconds; the best round counts, so a busy
// moment of the machine does not.
double bestMicros(int iterations, const std::function<void()> &body)
{
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i)
        body();
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    return took.count() / iterations;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrivateSoundServer privateServer;
    if (!privateServer.start()) {
        std::fprintf(stderr, "could not start a private sound server\n");
        return 1;
    }
    const QString server = privateServer.address();
    qputenv("PULSE_SERVER", server.toUtf8());

    int status = 0;
    {
        BareRequest bare(server.toUtf8());
        test::PlaybackStream stream(volume::SoundServerMixer::streamApplicationName(), 1);
        volume::SoundServerMixer mixer(server);
        std::uint32_t state = 0;
        int percent = 0;
        QString error;
        if (!bare.ready() || !stream.isReady() || !mixer.getMute(state) || !mixer.getMasterVolume(percent)) {
            std::fprintf(stderr, "the private sound server did not answer\n");
            status = 1;
        } else {
            constexpr int Rounds = 15;
            constexpr int Iterations = 40;
            double floor = 1e300;
            double mute = 1e300;
            double master = 1e300;
            double wave = 1e300;
            int step = 0;
            for (int r = 0; r < Rounds; ++r) {
                floor = std::min(floor, bestMicros(Iterations, [&] { bare.once(); }));
                mute = std::min(mute, bestMicros(Iterations, [&] { mixer.getMute(state); }));
                master = std::min(master, bestMicros(Iterations, [&] { mixer.setMasterVolume(50 + (++step % 2)); }));
                wave = std::min(wave, bestMicros(Iterations, [&] { mixer.setWaveVolume(50 + (++step % 2), error); }));
            }
            std::printf("floor: one bare request to the server       %8.1f us\n", floor);
            std::printf("mute read (start-up, half a mute press)      %8.1f us  %5.2fx floor\n", mute, mute / floor);
            std::printf(
                "master knob release                          %8.1f us  %5.2fx floor\n", master, master / floor);
            std::printf("wave knob release (find stream, then set)    %8.1f us  %5.2fx floor\n", wave, wave / floor);
        }
    }

    // A frozen server: each request costs the wait bound, not more.
    {
        const std::chrono::milliseconds bound(200);
        volume::SoundServerMixer mixer(server, bound);
        std::uint32_t state = 0;
        if (status == 0 && mixer.getMute(state) && privateServer.freeze()) {
            const double frozen = bestMicros(3, [&] { mixer.setMasterVolume(40); });
            privateServer.thaw();
            const double limit = std::chrono::duration<double, std::micro>(bound).count();
            std::printf("master knob release, server frozen           %8.1f us  %5.2fx the %lld ms bound\n", frozen,
                frozen / limit, static_cast<long long>(bound.count()));
        }
    }
    return status;
}
