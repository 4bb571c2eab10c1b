// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/BackgroundSoundSink.h"

namespace cardeon::lessonexport {

// Passes blocks of sound to the borrowed sink through a bounded queue that a worker thread empties
// in order. push() blocks while the queue is full; run() takes one block out, writes it with the
// mutex released, then gives its frames back. The mutex guards the queue, the frame count and the
// flags, and one condition variable wakes both sides. The thread starts in the constructor, so
// m_thread must stay the last member declared.
BackgroundSoundSink::BackgroundSoundSink(SoundSink &sink)
    : m_sink(sink)
    , m_thread([this] { run(); })
{
}

BackgroundSoundSink::~BackgroundSoundSink() { stop(); }

bool BackgroundSoundSink::write(const std::int16_t *samples, std::size_t count)
{
    // Copies the samples, as the caller may reuse its buffer before the worker gets to them.
    return push({ std::vector<std::int16_t>(samples, samples + count), 0 });
}

bool BackgroundSoundSink::writeSilence(std::size_t count) { return push({ {}, count }); }

QString BackgroundSoundSink::errorText() const
{
    const std::lock_guard lock(m_mutex);
    // The worker makes no further call to the sink once m_failed is set, so its text can be read
    // here.
    return m_failed ? m_sink.errorText() : QString();
}

bool BackgroundSoundSink::push(Block block)
{
    const std::size_t frames = block.samples.size() + block.silence;
    std::unique_lock lock(m_mutex);
    // A block larger than the whole allowance still goes through once the queue is empty.
    m_changed.wait(
        lock, [&] { return m_failed || m_closing || m_queue.empty() || m_queuedFrames + frames <= MaxQueuedFrames; });
    // Tested again after the wait, since a failure or a close also wakes a producer held back by a
    // full queue.
    if (m_failed || m_closing)
        return false;
    m_queuedFrames += frames;
    m_queue.push_back(std::move(block));
    m_changed.notify_all();
    return true;
}

bool BackgroundSoundSink::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    const std::lock_guard lock(m_mutex);
    return !m_failed;
}

void BackgroundSoundSink::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
        m_dropping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundSoundSink::run()
{
    for (;;) {
        Block block;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_dropping || m_closing || !m_queue.empty(); });
            if (m_dropping || m_queue.empty())
                return; // dropped, or closed with everything written
            block = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Written without the lock, so the producer can go on queuing meanwhile.
        const bool written = block.silence > 0 ? m_sink.writeSilence(block.silence)
                                               : m_sink.write(block.samples.data(), block.samples.size());
        const std::lock_guard lock(m_mutex);
        // Given back only now, so a block being written still counts towards MaxQueuedFrames.
        m_queuedFrames -= block.samples.size() + block.silence;
        if (!written)
            m_failed = true;
        m_changed.notify_all();
        if (m_failed)
            return;
    }
}

} // namespace cardeon::lessonexport
