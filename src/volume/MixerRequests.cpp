// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/MixerRequests.h"

#include "volume/MixerWorker.h"

#include <QMetaMethod>

#include <pthread.h>

namespace cardeon::volume {

MixerRequests::MixerRequests(std::unique_ptr<Mixer> mixer, QObject *parent)
    : MixerAnswers(parent)
    , m_worker(std::make_unique<MixerWorker>(std::move(mixer)))
{
    // The worker answers on its own thread; these queued connections hand each answer on to this
    // thread, one for every answer MixerAnswers declares.
    const QMetaObject &answers = MixerAnswers::staticMetaObject;
    for (int index = answers.methodOffset(); index < answers.methodCount(); ++index) {
        const QMetaMethod answer = answers.method(index);
        if (answer.methodType() == QMetaMethod::Signal)
            connect(m_worker.get(), answer, this, answer, Qt::QueuedConnection);
    }
    // A plain thread, ended with join(), so that its end is seen before the worker is deleted.
    m_thread = std::thread([worker = m_worker.get()] {
        pthread_setname_np(pthread_self(), "cardeon mixer");
        worker->serve();
    });
}

MixerRequests::~MixerRequests()
{
    m_worker->abandon();
    m_thread.join();
}

void MixerRequests::readMute() { m_worker->requestMuteRead(); }

void MixerRequests::readVolumes() { m_worker->requestVolumesRead(); }

void MixerRequests::setMasterVolume(int percent) { m_worker->requestMasterVolume(percent); }

void MixerRequests::setWaveVolume(int percent) { m_worker->requestWaveVolume(percent); }

void MixerRequests::toggleMute() { m_worker->requestMuteToggle(); }

} // namespace cardeon::volume
