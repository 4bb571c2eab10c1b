// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/MixerRequests.h"

#include "volume/MixerWorker.h"

#include <QMetaMethod>

namespace cardeon::volume {

MixerRequests::MixerRequests(std::unique_ptr<Mixer> mixer, QObject *parent)
    : MixerAnswers(parent)
    , m_worker(std::make_unique<MixerWorker>(std::move(mixer)))
{
    m_thread.setObjectName(QStringLiteral("cardeon mixer"));
    m_worker->moveToThread(&m_thread);
    // The worker answers on its own thread; these queued connections hand each answer on to this
    // thread, one for every answer MixerAnswers declares.
    const QMetaObject &answers = MixerAnswers::staticMetaObject;
    for (int index = answers.methodOffset(); index < answers.methodCount(); ++index) {
        const QMetaMethod answer = answers.method(index);
        if (answer.methodType() == QMetaMethod::Signal)
            connect(m_worker.get(), answer, this, answer, Qt::QueuedConnection);
    }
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
