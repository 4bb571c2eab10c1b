// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "volume/Mixer.h"
#include "volume/MixerAnswers.h"

#include <memory>
#include <thread>

namespace cardeon::volume {

class MixerWorker;

// The mixer as the GUI thread uses it: every request returns at once and is carried out on a
// thread of its own, where a slow, frozen or vanished sound server can only hold up that thread
// (each wait of the mixer ends at its deadline). The answers arrive as signals on the thread
// this object lives on. A newer setting of a control replaces one not yet begun.
class MixerRequests : public MixerAnswers
{
    Q_OBJECT
public:
    explicit MixerRequests(std::unique_ptr<Mixer> mixer, QObject *parent = nullptr);
    // Drops what has not begun and ends the request under way without waiting for its answer.
    ~MixerRequests() override;
    MixerRequests(const MixerRequests &) = delete;
    MixerRequests &operator=(const MixerRequests &) = delete;

    void readMute();
    void readVolumes();
    void setMasterVolume(int percent);
    void setWaveVolume(int percent);
    void toggleMute();

private:
    std::unique_ptr<MixerWorker> m_worker;
    std::thread m_thread;
};

} // namespace cardeon::volume
