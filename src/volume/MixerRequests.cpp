// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/MixerRequests.h"

#include "volume/MixerWorker.h"

namespace cardeon::volume {

MixerRequests::MixerRequests(std::unique_ptr<Mixer> mixer, QObject *parent)
    : QObject(parent)
    , m_worker(std::make_unique<MixerWorker>(std::move(mixer)))
{
    m_thread.setObjectName(QStringLiteral("cardeon mixer"));
    m_worker->moveToThread(&m_thread);
    // The worker emits on its own thread; these connections hand each answer to this thread.
    connect(m_worker.get(), &MixerWorker::muteRead, this, &MixerRequests::muteRead);
    connect(m_worker.get(), &MixerWorker::volumesRead, this, &MixerRequests::volumesRead);
    connect(m_worker.get(), &MixerWorker::masterVolumeSet, this, &MixerRequests::masterVolumeSet);
    connect(m_worker.get(), &MixerWorker::waveVolumeSet, this, &MixerRequests::waveVolumeSet);
    connect(m_worker.get(), &MixerWorker::muteToggled, this, &MixerRequests::muteToggled);
    connect(m_worker.get(), &MixerWorker::soundServerAnswered, this, &MixerRequests::soundServerAnswered);
    m_thread.start();
}

MixerRequests::~MixerRequests()
{
    m_worker->abandon();
    m_thread.quit();
    m_thread.wait();
}

void MixerRequests::readMute() { m_worker->requestMuteRead(); }

void MixerRequests::readVolumes() { m_worker->requestVolumesRead(); }

void MixerRequests::setMasterVolume(int percent) { m_worker->requestMasterVolume(percent); }

void MixerRequests::setWaveVolume(int percent) { m_worker->requestWaveVolume(percent); }

void MixerRequests::toggleMute() { m_worker->requestMuteToggle(); }

} // namespace cardeon::volume
