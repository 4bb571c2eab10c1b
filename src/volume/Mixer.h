// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

namespace cardeon::volume {

// The system volume as the knobs and the mute button use it: the master volume and mute switch
// of the output device, and the wave volume of the program's own sound. Every operation answers
// true when it was carried out. Wave operations also hand back the text of an error the sound
// system reported (empty when the failure is to stay silent, such as no device at all).
class Mixer
{
public:
    virtual ~Mixer() = default;

    virtual bool openMixer() = 0;
    virtual bool findMasterVolumeControl() = 0;
    virtual bool getMasterVolume(int &percent) = 0;
    virtual bool setMasterVolume(int percent) = 0;
    virtual bool findMuteControl() = 0;
    virtual bool getMute(std::uint32_t &state) = 0;
    virtual bool setMute(std::uint32_t state) = 0;
    virtual bool getWaveVolume(int &percent, QString &errorText) = 0;
    virtual bool setWaveVolume(int percent, QString &errorText) = 0;
    // Whether the sound system answered the last operation: false when it could not be reached
    // or gave no answer in time, true when it answered, even with a refusal.
    virtual bool serverAnswered() const = 0;
    // Safe from any thread: ends the wait under way and every later one at once, unanswered, for
    // a program that is closing.
    virtual void abandonWaits() { }

    // Reads the mute state and writes its opposite. On success sets wasMuted to true when the
    // old state was muted; leaves it alone otherwise, so the caller clears it first.
    bool toggleMute(bool &wasMuted)
    {
        std::uint32_t state = 0;
        if (!getMute(state) || !setMute(state == 0 ? 1U : 0U))
            return false;
        if (state != 0)
            wasMuted = true;
        return true;
    }
};

} // namespace cardeon::volume
