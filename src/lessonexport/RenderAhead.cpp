// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/RenderAhead.h"

#include "speech/SpeechText.h"

namespace cardeon::lessonexport {

namespace {

// How many times a page says each language: steps 1 and 2 say the 1st Language, 3 and 4 the 2nd.
std::array<int, 2> utterancesPerPage(const lesson::LessonSettings &settings)
{
    // Counts depend only on which steps are switched on: with steps 1, 3 and 4 on, the result is
    // {1, 2}.
    std::array<int, 2> counts {};
    for (int step = 1; step <= lesson::LessonSettings::stepCount; ++step) {
        if (settings.step(step))
            ++counts.at(step <= 2 ? 0 : 1);
    }
    return counts;
}

} // namespace

RenderAhead::RenderAhead(const ExportRequest &request, const std::vector<int> &playlist, speech::SpeechEngine &engine)
    : m_request(request)
    , m_playlist(playlist)
    , m_engine(engine)
{
    // With one synthesizer for both languages, renders on two threads would only wait for each
    // other, and would change the order the synthesizer hears the texts in, which its sound
    // depends on a little: each is rendered in turn instead.
    if (!request.renderAhead
        || engine.synthesizerOf(request.voices[0].id) == engine.synthesizerOf(request.voices[1].id))
        return;
    const std::array<int, 2> counts = utterancesPerPage(request.settings);
    for (int language = 0; language < 2; ++language) {
        Lane &lane = m_lanes.at(std::size_t(language));
        // A page's utterances in one language follow each other, so its position is repeated: two
        // pages at two utterances each give 0, 0, 1, 1. A count of 0 leaves the lane empty.
        for (std::size_t position = 0; position < playlist.size(); ++position)
            lane.positions.insert(lane.positions.end(), std::size_t(counts.at(std::size_t(language))), position);
        // A lane with nothing to say gets no thread, and take() then renders directly. The
        // positions are complete before the thread starts, so run() reads them without the lock.
        if (!lane.positions.empty())
            lane.thread = std::thread([this, &lane, language] { run(lane, language); });
    }
}

RenderAhead::~RenderAhead()
{
    {
        // Set under the mutex, so that a thread which has just tested its wait condition cannot
        // miss the notification.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The threads use this object's members, and destroying a std::thread that is still joinable
    // would end the program.
    for (Lane &lane : m_lanes) {
        if (lane.thread.joinable())
            lane.thread.join();
    }
}

speech::RenderRequest RenderAhead::requestFor(const ExportRequest &request, int page, int language)
{
    const LessonPage &texts = request.pages.at(std::size_t(page));
    const ExportVoice &voice = request.voices.at(std::size_t(language));
    return { speech::cutToUtf8Bytes(language == 0 ? texts.first : texts.second), request.taggedText, voice.id,
        voice.speed, voice.pitch };
}

speech::RenderedSpeech RenderAhead::take(std::size_t position, int language)
{
    Lane &lane = m_lanes.at(std::size_t(language));
    if (lane.thread.joinable()) {
        std::unique_lock lock(m_mutex);
        // Waiting for done as well keeps a request beyond the lane's last utterance from blocking
        // for ever.
        m_changed.wait(lock, [&] { return !lane.ready.empty() || lane.done; });
        // Only the front is compared. On a mismatch it stays queued, and the utterance asked for
        // is rendered below on the caller's thread, after the lock is released.
        if (!lane.ready.empty() && lane.ready.front().position == position) {
            speech::RenderedSpeech speech = std::move(lane.ready.front().speech);
            lane.ready.pop_front();
            lane.readyFrames -= speech.samples.size();
            m_changed.notify_all();
            return speech;
        }
    }
    return m_engine.render(requestFor(m_request, m_playlist.at(position), language));
}

void RenderAhead::run(Lane &lane, int language)
{
    for (const std::size_t position : lane.positions) {
        {
            std::unique_lock lock(m_mutex);
            // The limit is tested before a render, so one utterance may overshoot it: with 500,000
            // frames ready, another 60,000 are still added, and the next render waits until take()
            // brings the total below 524,288.
            m_changed.wait(lock, [&] { return m_stopping || lane.readyFrames < MaxReadyFrames; });
            if (m_stopping)
                return;
        }
        // Rendered without the lock, so the other lane and take() can go on meanwhile.
        speech::RenderedSpeech speech = m_engine.render(requestFor(m_request, m_playlist.at(position), language));
        const std::lock_guard lock(m_mutex);
        lane.readyFrames += speech.samples.size();
        lane.ready.push_back({ position, std::move(speech) });
        m_changed.notify_all();
    }
    const std::lock_guard lock(m_mutex);
    lane.done = true;
    m_changed.notify_all();
}

} // namespace cardeon::lessonexport
