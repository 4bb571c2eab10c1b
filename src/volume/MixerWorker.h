// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "volume/Mixer.h"
#include "volume/MixerAnswers.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace cardeon::volume {

// Carries out mixer requests one at a time on the thread that runs serve(), and answers each with
// a signal of MixerAnswers from that thread. The request calls may come from any thread: they only
// note the request and wake the worker's thread. A newer setting of a control replaces one not yet
// begun, so a knob turned while the sound server is slow ends at its last position without
// replaying every step; two mute presses not yet begun cancel out.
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
    // Carries out the requests as they come, on the calling thread, until abandon().
    void serve();
    // Forgets every request not yet begun, ends the one under way at once, unanswered, and makes
    // serve() return, for a program that is closing.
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
    std::optional<Request> waitForNext();
    std::optional<Request> takeNextLocked();
    void run(const Request &request);
    void readVolumes();

    std::unique_ptr<Mixer> m_mixer; // used on the worker's thread only
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Pending m_pending; // guarded by m_mutex
    bool m_abandoned = false; // guarded by m_mutex
};

} // namespace cardeon::volume
