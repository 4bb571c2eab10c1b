// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/SoundServerMixer.h"

#include "soundserver/PulseLoopLock.h"
#include "soundserver/PulseWait.h"
#include "volume/VolumeConversion.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <unistd.h>

#include <array>

namespace cardeon::volume {

namespace {

// Runs on the loop's thread and only wakes the waiting caller, which checks the context's state
// for itself.
void onContextState(pa_context *, void *userdata)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(userdata), 0);
}

} // namespace

// What one request's callbacks hand back to the waiting caller.
struct SoundServerMixer::Reply
{
    // A Reply made without a loop must be given one before its request is sent, since finish()
    // signals it; readSink() does that.
    explicit Reply(pa_threaded_mainloop *eventLoop = nullptr)
        : loop(eventLoop)
    {
    }

    pa_threaded_mainloop *loop;
    bool done = false;
    bool success = false;
    std::string sinkName;
    // Zero channels mean that no sink has been reported yet; onSinkInfo() tests this at the end of
    // the list.
    pa_cvolume volume {};
    int mute = 0;
    std::optional<OwnStream> stream;

    // Called from PulseAudio callbacks on the loop's thread, which holds the loop lock, so the
    // fields need no lock of their own. The signal wakes the caller waiting in completeLocked().
    void finish(bool ok)
    {
        done = true;
        success = ok;
        pa_threaded_mainloop_signal(loop, 0);
    }

    static void onServerInfo(pa_context *, const pa_server_info *info, void *userdata)
    {
        auto *reply = static_cast<Reply *>(userdata);
        const bool ok = info && info->default_sink_name && *info->default_sink_name;
        // Copied into a string because the info structure is valid only during the callback.
        if (ok)
            reply->sinkName = info->default_sink_name;
        reply->finish(ok);
    }

    // PulseAudio calls this once per entry with eol 0, then once more with a positive eol at the
    // end, or with a negative one on failure. Values are gathered on the way and the request
    // finishes only at the end.
    static void onSinkInfo(pa_context *, const pa_sink_info *info, int eol, void *userdata)
    {
        auto *reply = static_cast<Reply *>(userdata);
        if (eol < 0) {
            reply->finish(false);
        } else if (eol > 0) {
            reply->finish(reply->volume.channels > 0);
        } else if (info) {
            reply->volume = info->volume;
            reply->mute = info->mute;
        }
    }

    static void onSinkInput(pa_context *, const pa_sink_input_info *info, int eol, void *userdata)
    {
        auto *reply = static_cast<Reply *>(userdata);
        if (eol < 0) {
            reply->finish(false);
        } else if (eol > 0) {
            // The first matching stream is kept and later ones are passed over; a list without one
            // finishes as a failure.
            reply->finish(reply->stream.has_value());
        } else if (info && !reply->stream && isOwnStream(info)) {
            const std::span<const std::uint32_t> channels(info->volume.values, info->volume.channels);
            reply->stream = OwnStream { info->index, info->volume.channels, waveReadChannel(channels) };
        }
    }

    static void onSuccess(pa_context *, int success, void *userdata)
    {
        static_cast<Reply *>(userdata)->finish(success != 0);
    }

    // The process id is compared as decimal text besides the name, so that a second running copy
    // of the program does not have its stream taken for ours. A stream lacking either property
    // does not match.
    static bool isOwnStream(const pa_sink_input_info *info)
    {
        const char *name = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_NAME);
        const char *process = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        return name && process && streamApplicationName() == QString::fromUtf8(name)
            && QString::fromUtf8(process) == QString::number(::getpid());
    }
};

// Only creates the loop; its thread starts with the first openMixer(), and no connection is made
// before that.
SoundServerMixer::SoundServerMixer(QString server, std::chrono::milliseconds timeout)
    : m_server(server.toStdString())
    , m_timeout(timeout)
    , m_loop(pa_threaded_mainloop_new())
{
}

SoundServerMixer::~SoundServerMixer()
{
    if (!m_loop)
        return;
    {
        // The context is dropped under the lock, but the lock must be released before the loop is
        // stopped: stopping joins the loop's thread, which may need that lock to finish.
        const soundserver::PulseLoopLock lock(m_loop);
        dropContextLocked();
    }
    if (m_loopRunning)
        pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

QString SoundServerMixer::streamApplicationName() { return QStringLiteral("cardeon"); }

bool SoundServerMixer::openMixer()
{
    // Cleared first, so that the early returns count as unanswered.
    m_answered = false;
    if (!m_loop)
        return false;
    if (!m_loopRunning) {
        if (pa_threaded_mainloop_start(m_loop) < 0)
            return false;
        m_loopRunning = true;
    }
    const soundserver::PulseLoopLock lock(m_loop);
    // A ready connection is used again; a missing or broken one is made anew, so the mixer
    // recovers at the next operation after the server has restarted. The lock ends with this
    // method, so callers take it again for their request.
    m_answered = (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY) || connectLocked();
    return m_answered;
}

bool SoundServerMixer::connectLocked()
{
    // A context that has failed or ended cannot be connected again, so each attempt starts with a
    // new one.
    dropContextLocked();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "cardeon");
    if (!m_context)
        return false;
    // Set before connecting, so that the state changes on the way to ready wake the wait below.
    pa_context_set_state_callback(m_context, &onContextState, m_loop);
    // Never start a server of our own: with none running the volume controls simply do nothing.
    const char *server = m_server.empty() ? nullptr : m_server.c_str();
    if (pa_context_connect(m_context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropContextLocked();
        return false;
    }
    const bool ready = waitLocked([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; });
    if (!ready)
        dropContextLocked();
    return ready;
}

void SoundServerMixer::dropContextLocked()
{
    if (!m_context)
        return;
    // Disconnecting changes the state, which would call the callback once more, so it is removed
    // first.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

// Ending by abandonment counts as failure even if the awaited condition holds. Since m_abandoned
// is not reset here, each later wait fails too.
bool SoundServerMixer::waitLocked(const std::function<bool()> &finished)
{
    const bool ended = soundserver::waitLocked(
        m_loop, m_context, m_timeout, [this, &finished] { return m_abandoned || finished(); });
    return ended && !m_abandoned;
}

void SoundServerMixer::abandonWaits()
{
    if (!m_loop)
        return;
    // The waiting thread tests m_abandoned under this lock, so setting the flag and signalling
    // under it leaves no gap in which the wake-up could be missed.
    const soundserver::PulseLoopLock lock(m_loop);
    m_abandoned = true;
    pa_threaded_mainloop_signal(m_loop, 0);
}

// Two results come out of this: m_answered says whether a reply came, the return value whether it
// was a success. A refusal gives m_answered true and returns false; a null operation, which could
// not be sent, gives false for both.
bool SoundServerMixer::completeLocked(pa_operation *operation, const Reply &reply)
{
    m_answered = operation != nullptr;
    if (!operation)
        return false;
    const bool answered = waitLocked([&reply] { return reply.done; });
    // A cancelled request never calls back, so the reply may go out of scope afterwards.
    if (!answered)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    m_answered = answered;
    return answered && reply.success;
}

std::optional<std::string> SoundServerMixer::defaultSinkLocked()
{
    Reply reply(m_loop);
    // The request is sent while the arguments are evaluated. The reply goes in by reference, so
    // completeLocked() sees what the callback writes into it later.
    if (!completeLocked(pa_context_get_server_info(m_context, &Reply::onServerInfo, &reply), reply))
        return std::nullopt;
    return reply.sinkName;
}

bool SoundServerMixer::readSink(const std::string &name, Reply &reply)
{
    if (!openMixer())
        return false;
    const soundserver::PulseLoopLock lock(m_loop);
    reply.loop = m_loop;
    return completeLocked(pa_context_get_sink_info_by_name(m_context, name.c_str(), &Reply::onSinkInfo, &reply), reply);
}

// The name is remembered after the first success, so later calls return without asking the server
// and keep to the same sink.
bool SoundServerMixer::findSink(std::optional<std::string> &found)
{
    if (found)
        return true;
    if (!openMixer())
        return false;
    std::optional<std::string> name;
    {
        const soundserver::PulseLoopLock lock(m_loop);
        name = defaultSinkLocked();
    }
    Reply reply;
    // The sink must also be readable before its name is kept; otherwise found stays empty and the
    // next call tries again.
    if (!name || !readSink(*name, reply))
        return false;
    found = name;
    return true;
}

bool SoundServerMixer::findMasterVolumeControl()
{
    if (m_masterSink)
        return true;
    if (!findSink(m_masterSink))
        return false;
    // The device's scale: silence to its unamplified full volume.
    m_masterMinimum = PA_VOLUME_MUTED;
    m_masterMaximum = PA_VOLUME_NORM;
    return true;
}

bool SoundServerMixer::getMasterVolume(int &percent)
{
    Reply reply;
    if (!findMasterVolumeControl() || !readSink(*m_masterSink, reply))
        return false;
    // The channels are averaged: 30000 and 50000 count as 40000. A sink may be amplified beyond
    // the scale's maximum, hence the clamp.
    percent = clampPercent(masterValueToPercent(m_masterMinimum, m_masterMaximum, pa_cvolume_avg(&reply.volume)));
    return true;
}

bool SoundServerMixer::setMasterVolume(int percent)
{
    // With the sink's name already known the first call does not touch the server, so the
    // connection has to be checked separately.
    if (!findMasterVolumeControl() || !openMixer())
        return false;
    pa_cvolume volume;
    // PulseAudio accepts a one-channel volume for a sink with any number of channels, so the sink
    // need not be read first.
    pa_cvolume_set(&volume, 1, masterPercentToValue(m_masterMinimum, m_masterMaximum, percent));
    const soundserver::PulseLoopLock lock(m_loop);
    Reply reply(m_loop);
    return completeLocked(
        pa_context_set_sink_volume_by_name(m_context, m_masterSink->c_str(), &volume, &Reply::onSuccess, &reply),
        reply);
}

bool SoundServerMixer::findMuteControl() { return findSink(m_muteSink); }

bool SoundServerMixer::getMute(std::uint32_t &state)
{
    Reply reply;
    if (!findMuteControl() || !readSink(*m_muteSink, reply))
        return false;
    state = reply.mute != 0 ? 1U : 0U;
    return true;
}

bool SoundServerMixer::setMute(std::uint32_t state)
{
    if (!findMuteControl() || !openMixer())
        return false;
    const soundserver::PulseLoopLock lock(m_loop);
    Reply reply(m_loop);
    return completeLocked(
        pa_context_set_sink_mute_by_name(m_context, m_muteSink->c_str(), state != 0 ? 1 : 0, &Reply::onSuccess, &reply),
        reply);
}

// Asked anew for each operation, because a stream's index lasts only as long as the stream.
std::optional<SoundServerMixer::OwnStream> SoundServerMixer::findOwnStream()
{
    if (!openMixer())
        return std::nullopt;
    const soundserver::PulseLoopLock lock(m_loop);
    Reply reply(m_loop);
    if (!completeLocked(pa_context_get_sink_input_info_list(m_context, &Reply::onSinkInput, &reply), reply))
        return std::nullopt;
    return reply.stream;
}

bool SoundServerMixer::getWaveVolume(int &percent, QString &errorText)
{
    errorText.clear();
    // No stream of ours (or no server) is like having no wave device: a silent failure.
    const std::optional<OwnStream> stream = findOwnStream();
    if (!stream)
        return false;
    // Two steps: the server's volume becomes a wave value, and that a percentage.
    // setStreamVolume() goes the opposite way.
    percent = waveValueToPercent(serverToWaveValue(stream->readVolume));
    return true;
}

bool SoundServerMixer::setWaveVolume(int percent, QString &errorText)
{
    errorText.clear();
    const std::optional<OwnStream> stream = findOwnStream();
    if (!stream)
        return false;
    return setStreamVolume(stream->index, stream->channels, percent, errorText);
}

bool SoundServerMixer::setStreamVolume(
    std::uint32_t streamIndex, std::uint8_t channels, int percent, QString &errorText)
{
    errorText.clear();
    // The channel count is checked before it reaches pa_cvolume_set(), which takes 1 to
    // PA_CHANNELS_MAX.
    if (channels == 0 || channels > PA_CHANNELS_MAX || !openMixer())
        return false;
    pa_cvolume volume;
    pa_cvolume_set(&volume, channels, waveValueToServer(wavePercentToValue(percent)));
    const soundserver::PulseLoopLock lock(m_loop);
    Reply reply(m_loop);
    pa_operation *operation
        = pa_context_set_sink_input_volume(m_context, streamIndex, &volume, &Reply::onSuccess, &reply);
    const bool ok = completeLocked(operation, reply);
    // Only a refusal the server answered is worth showing; a server that went silent or away
    // (which also ends the request with an error) is not.
    if (!ok && reply.done && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        errorText = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
    return ok;
}

} // namespace cardeon::volume
