// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/MixerWorker.h"

namespace cardeon::volume {

MixerWorker::MixerWorker(std::unique_ptr<Mixer> mixer)
    : m_mixer(std::move(mixer))
{
}

MixerWorker::~MixerWorker() = default;

// Every request goes through here, so m_pending is changed only under the lock. The lock is
// released before the wake-up, so the woken thread does not run straight into a held mutex.
template <typename Change> void MixerWorker::post(Change change)
{
    {
        const std::lock_guard lock(m_mutex);
        change(m_pending);
    }
    m_wake.notify_one();
}

void MixerWorker::requestMuteRead()
{
    post([](Pending &pending) { pending.muteRead = true; });
}

void MixerWorker::requestVolumesRead()
{
    post([](Pending &pending) { pending.volumesRead = true; });
}

void MixerWorker::requestMasterVolume(int percent)
{
    // Overwrites a value not yet taken: 30, 35 and 40 posted during one slow request leave only 40
    // to be set.
    post([percent](Pending &pending) { pending.master = percent; });
}

void MixerWorker::requestWaveVolume(int percent)
{
    post([percent](Pending &pending) { pending.wave = percent; });
}

void MixerWorker::requestMuteToggle()
{
    post([](Pending &pending) { ++pending.toggles; });
}

void MixerWorker::serve()
{
    // One request at a time, each taken only when the one before has ended, so that what is
    // dropped or replaced meanwhile never runs.
    while (const std::optional<Request> request = waitForNext())
        run(*request);
}

void MixerWorker::abandon()
{
    {
        // What is still pending is never taken after this.
        const std::lock_guard lock(m_mutex);
        // Set before the wait under way is ended, so that serve(), once freed from it, finds the
        // flag and takes no further request.
        m_abandoned = true;
    }
    m_wake.notify_one();
    m_mixer->abandonWaits();
}

std::optional<MixerWorker::Request> MixerWorker::waitForNext()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_abandoned)
            return std::nullopt;
        // Looks for work before sleeping: a wake-up sent while run() was busy had no one waiting
        // for it, and its request would otherwise lie here until the next one.
        if (std::optional<Request> request = takeNextLocked())
            return request;
        m_wake.wait(lock);
    }
}

// The caller must hold m_mutex. Each exchange takes a request and clears it in one step, so it
// runs once.
std::optional<MixerWorker::Request> MixerWorker::takeNextLocked()
{
    Pending &p = m_pending;
    // Reads first: they position the controls that the settings after them act on.
    if (std::exchange(p.muteRead, false))
        return Request { Kind::MuteRead };
    if (std::exchange(p.volumesRead, false))
        return Request { Kind::VolumesRead };
    if (p.master)
        return Request { Kind::MasterVolume, *std::exchange(p.master, std::nullopt) };
    if (p.wave)
        return Request { Kind::WaveVolume, *std::exchange(p.wave, std::nullopt) };
    // Only an odd count changes the switch: three presses become one toggle, two become none and
    // get no answer. The count returns to 0 either way.
    if (std::exchange(p.toggles, 0) % 2 != 0)
        return Request { Kind::MuteToggle };
    return std::nullopt;
}

// Runs without the lock, so new requests can be noted while the mixer waits for the server.
void MixerWorker::run(const Request &request)
{
    switch (request.kind) {
    case Kind::MuteRead: {
        std::uint32_t state = 0;
        const bool known = m_mixer->getMute(state);
        emit muteRead(known, known && state != 0);
        break;
    }
    case Kind::VolumesRead:
        readVolumes();
        break;
    case Kind::MasterVolume:
        emit masterVolumeSet(request.percent, m_mixer->setMasterVolume(request.percent));
        break;
    case Kind::WaveVolume: {
        QString errorText;
        const bool ok = m_mixer->setWaveVolume(request.percent, errorText);
        emit waveVolumeSet(request.percent, ok, errorText);
        break;
    }
    case Kind::MuteToggle: {
        bool wasMuted = false;
        const bool ok = m_mixer->toggleMute(wasMuted);
        // The switch was given the opposite of its old state. When ok is false wasMuted stays
        // false, so the second value then says nothing about the device.
        emit muteToggled(ok, !wasMuted);
        break;
    }
    }
    emit soundServerAnswered(m_mixer->serverAnswered());
}

void MixerWorker::readVolumes()
{
    int master = 0;
    // Without the master volume the wave volume is not asked for at all; a wave failure further
    // down still reports the master volume.
    if (!m_mixer->getMasterVolume(master)) {
        emit volumesRead(false, 0, false, 0, QString());
        return;
    }
    int wave = 0;
    QString errorText;
    const bool waveKnown = m_mixer->getWaveVolume(wave, errorText);
    emit volumesRead(true, master, waveKnown, waveKnown ? wave : 0, errorText);
}

} // namespace cardeon::volume
