// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "volume/Mixer.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;

namespace cardeon::volume {

// The mixer on the sound server (libpulse): master volume and mute switch of the default output
// device, wave volume of this process's playback stream named "cardeon". Owns one connection
// with its own event thread; the connection is made on first use and kept, and made again when
// the server went away. Every request waits at most the given time for its answer, so a slow or
// vanished server never holds up the caller for longer. Called from one thread only (MixerRequests
// runs it off the GUI thread), but for abandonWaits().
class SoundServerMixer : public Mixer
{
public:
    // An empty server address means the usual one (PULSE_SERVER, else the session's server).
    explicit SoundServerMixer(
        QString server = QString(), std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
    ~SoundServerMixer() override;
    SoundServerMixer(const SoundServerMixer &) = delete;
    SoundServerMixer &operator=(const SoundServerMixer &) = delete;

    bool openMixer() override;
    bool findMasterVolumeControl() override;
    bool getMasterVolume(int &percent) override;
    bool setMasterVolume(int percent) override;
    bool findMuteControl() override;
    bool getMute(std::uint32_t &state) override;
    bool setMute(std::uint32_t state) override;
    bool getWaveVolume(int &percent, QString &errorText) override;
    bool setWaveVolume(int percent, QString &errorText) override;
    bool serverAnswered() const override { return m_answered; }
    void abandonWaits() override;

    // The last step of a wave write: sets every channel of one playback stream. A refusal by the
    // server leaves its error text in errorText.
    bool setStreamVolume(std::uint32_t streamIndex, std::uint8_t channels, int percent, QString &errorText);

    // The application name whose stream of this process carries the wave volume.
    static QString streamApplicationName();

private:
    struct Reply;
    struct OwnStream
    {
        std::uint32_t index = 0;
        std::uint8_t channels = 0;
        std::uint32_t readVolume = 0; // the channel a read reports
    };

    bool connectLocked();
    void dropContextLocked();
    bool waitLocked(const std::function<bool()> &finished);
    bool completeLocked(pa_operation *operation, const Reply &reply);
    std::optional<std::string> defaultSinkLocked();
    bool findSink(std::optional<std::string> &found);
    bool readSink(const std::string &name, Reply &reply);
    std::optional<OwnStream> findOwnStream();

    std::string m_server;
    std::chrono::milliseconds m_timeout;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_loopRunning = false;
    bool m_answered = true;
    bool m_abandoned = false; // guarded by the loop's lock

    // Found once and kept, like the control identifiers of a hardware mixer.
    std::optional<std::string> m_masterSink;
    std::uint32_t m_masterMinimum = 0;
    std::uint32_t m_masterMaximum = 0;
    std::optional<std::string> m_muteSink;
};

} // namespace cardeon::volume
