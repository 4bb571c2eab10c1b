// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "volume/Mixer.h"
#include "volume/MixerAnswers.h"

#include <memory>
#include <mutex>
#include <optional>

namespace cardeon::volume {

// Carries out mixer requests on the thread it lives on, one at a time, and answers each with a
// signal of MixerAnswers. The request calls may come from any thread: they only note the request
// and wake the worker's thread. A newer setting of a control replaces one not yet begun, so a knob turned
// while the sound server is slow ends at its last position without replaying every step; two
// mute presses not yet begun cancel out.
class MixerWorker : public MixerAnswers
{
    Q_OBJECT
public:
    explicit MixerWorker(std::unique_ptr<Mixer> mixer);
    ~MixerWorker() override;
    MixerWorker(const MixerWorker &) = delete;
    MixerWorker &operator=(const MixerWorker &) = delete;

    void requestMuteRead();
    void requestVolumesRead();
    void requestMasterVolume(int percent);
    void requestWaveVolume(int percent);
    void requestMuteToggle();
    // Forgets every request not yet begun and ends the one under way at once, unanswered, for a
    // program that is closing.
    void abandon();

private:
    enum class Kind
    {
        MuteRead,
        VolumesRead,
        MasterVolume,
        WaveVolume,
        MuteToggle
    };
    struct Request
    {
        Kind kind;
        int percent = 0;
    };
    struct Pending
    {
        bool muteRead = false;
        bool volumesRead = false;
        std::optional<int> master;
        std::optional<int> wave;
        int toggles = 0;
    };

    template <typename Change> void post(Change change);
    std::optional<Request> takeNext();
    Q_INVOKABLE void runPending();
    void run(const Request &request);
    void readVolumes();

    std::unique_ptr<Mixer> m_mixer; // used on the worker's thread only
    std::mutex m_mutex;
    Pending m_pending; // guarded by m_mutex
    bool m_wakePosted = false; // guarded by m_mutex: a runPending is queued and has not found all done
};

} // namespace cardeon::volume
