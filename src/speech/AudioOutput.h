// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace cardeon::speech {

// Where synthesized sound goes: 16-bit mono samples appended to one timeline, counted in frames
// from the output's start. The output knows which frame is being heard now, holds and releases
// the sound without clicks (a short fade), and drops what has not been heard yet. Thread-safe:
// the engine's worker appends and asks for the position, the GUI thread pauses and drops.
class AudioOutput
{
public:
    static constexpr int SampleRate = 22050;
    // Length of the fade that makes a hold or a cut click-free.
    static constexpr int FadeFrames = SampleRate / 100;

    virtual ~AudioOutput() = default;

    virtual void append(const std::int16_t *samples, std::size_t count) = 0;
    // The frame after the last appended one: where the next append lands.
    virtual std::int64_t endFrame() = 0;
    // The frame being heard now; never goes backwards.
    virtual std::int64_t heardFrame() = 0;
    // Frames before this one have certainly been heard (the device has drained them).
    virtual std::int64_t drainedFrame() = 0;
    // Asks the device to report when everything handed to it has been heard.
    virtual void requestDrain() = 0;
    virtual void setPaused(bool paused) = 0;
    // Fades out and forgets everything not yet heard (and ends a pause).
    virtual void drop() = 0;
    // The device went away; nothing appended will be heard any more.
    virtual bool failed() = 0;
};

} // namespace cardeon::speech
