// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lessonexport/ExportRequest.h"
#include "speech/SpeechEngine.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace cardeon::lessonexport {

// The utterances of a lesson written to a file, rendered before the lesson reaches them: one
// thread a language works down the utterances that language will say, in the lesson's order, so
// two engine libraries (Flite's English, espeak-ng's Japanese) synthesize side by side while the
// lesson takes their sound one utterance after the other. Each language holds a bounded amount
// of sound ready. What take() answers is always the render of the utterance asked for: one that
// was not foreseen is rendered there and then. Without threads (not asked for, or one synthesizer
// says both languages) every utterance is rendered when it is asked for. Borrows the request,
// playlist and engine; take() from one thread.
class RenderAhead
{
public:
    RenderAhead(const ExportRequest &request, const std::vector<int> &playlist, speech::SpeechEngine &engine);
    ~RenderAhead(); // each thread ends after the render under way; what is ready is dropped
    RenderAhead(const RenderAhead &) = delete;
    RenderAhead &operator=(const RenderAhead &) = delete;

    // What the engine is asked to say for one language (0: 1st, 1: 2nd) of the request's page.
    static speech::RenderRequest requestFor(const ExportRequest &request, int page, int language);
    // The sound of that utterance.
    speech::RenderedSpeech take(std::size_t position, int language);

private:
    struct Ready
    {
        std::size_t position = 0;
        speech::RenderedSpeech speech;
    };
    // One language's thread and the sound it has ready, in order.
    struct Lane
    {
        std::vector<std::size_t> positions; // what the lesson will ask for, in order
        std::deque<Ready> ready;
        std::size_t readyFrames = 0;
        bool done = false;
        std::thread thread;
    };

    void run(Lane &lane, int language);

    // About 24 s of speech a language: the thread waits while it has this much ready.
    static constexpr std::size_t MaxReadyFrames = std::size_t(1) << 19;

    const ExportRequest &m_request;
    const std::vector<int> &m_playlist;
    speech::SpeechEngine &m_engine;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::array<Lane, 2> m_lanes;
};

} // namespace cardeon::lessonexport
