// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lessonexport/SoundSink.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace cardeon::lessonexport {

// Hands the sound to another sink on a thread of its own, so encoding runs beside synthesis
// instead of after it. Holds a bounded amount of sound in between, so a slow encoder holds the
// producer back rather than filling memory. A failure of the sink behind it shows at the next
// write and at finish(). Borrows the sink; the producer is one thread.
class BackgroundSoundSink final : public SoundSink
{
public:
    explicit BackgroundSoundSink(SoundSink &sink);
    ~BackgroundSoundSink() override; // stops without writing what is still queued
    BackgroundSoundSink(const BackgroundSoundSink &) = delete;
    BackgroundSoundSink &operator=(const BackgroundSoundSink &) = delete;

    bool write(const std::int16_t *samples, std::size_t count) override;
    bool writeSilence(std::size_t count) override;
    QString errorText() const override;

    // Waits until everything queued has been written; false when the sink failed.
    bool finish();
    // Drops what is still queued and waits for the thread.
    void stop();

private:
    struct Block
    {
        std::vector<std::int16_t> samples;
        std::size_t silence = 0; // frames of silence instead of samples
    };

    bool push(Block block);
    void run();

    static constexpr std::size_t MaxQueuedFrames = std::size_t(1) << 22; // about three minutes

    SoundSink &m_sink;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_queue;
    std::size_t m_queuedFrames = 0;
    bool m_closing = false;
    bool m_dropping = false;
    bool m_failed = false;
    std::thread m_thread;
};

} // namespace cardeon::lessonexport
