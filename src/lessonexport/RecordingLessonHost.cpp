// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/RecordingLessonHost.h"

#include "lessonexport/RenderAhead.h"
#include "lessonexport/SoundSink.h"
#include "lessonexport/VirtualLessonClock.h"
#include "speech/AudioOutput.h"
#include "speech/SpeechEngine.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace cardeon::lessonexport {

namespace {

using Time = lesson::LessonClock::Time;

// Sound is heard where a 5 ms window is louder than about -40 dB (RMS); the quieter edges of an
// utterance are not.
constexpr std::size_t Window = speech::AudioOutput::SampleRate / 200;
// A hundredth of the 16-bit full scale: 32768 / 100 is about 328.
constexpr double AudibleLevel = 328.0;

// Compares the mean square with the squared level, which spares the root. A short last window is
// averaged over its own length, and an empty one is not heard.
bool audible(const std::vector<std::int16_t> &samples, std::size_t from)
{
    const std::size_t to = std::min(samples.size(), from + Window);
    double energy = 0;
    for (std::size_t i = from; i < to; ++i)
        energy += double(samples[i]) * samples[i];
    return to > from && energy / double(to - from) >= AudibleLevel * AudibleLevel;
}

// The first and one past the last sample of the windows that are heard; equal when none is.
std::pair<std::size_t, std::size_t> heardStretch(const std::vector<std::int16_t> &samples)
{
    std::size_t first = samples.size();
    std::size_t end = 0;
    // Quiet windows between two heard ones stay inside the stretch: if only windows 3 and 7 are
    // heard, it runs from 3 * Window to 8 * Window.
    for (std::size_t at = 0; at < samples.size(); at += Window) {
        if (!audible(samples, at))
            continue;
        first = std::min(first, at);
        end = std::min(samples.size(), at + Window);
    }
    return first < end ? std::pair { first, end } : std::pair { std::size_t(0), std::size_t(0) };
}

// Gives "Title / SubTitle: first text", dropping whatever is blank; simplified() also turns line
// breaks into spaces, so the name stays on one line.
QString chapterName(const LessonPage &page)
{
    QStringList names;
    for (const QString &name : { page.title.simplified(), page.subTitle.simplified() }) {
        if (!name.isEmpty())
            names.append(name);
    }
    QString first = page.first.simplified();
    if (names.isEmpty())
        return first;
    // Both texts go into one arg() call so that a "%1" or "%2" inside a title is not taken for a
    // placeholder.
    return first.isEmpty() ? names.join(QLatin1String(" / "))
                           : QStringLiteral("%1: %2").arg(names.join(QLatin1String(" / ")), first);
}

} // namespace

// Opens the first chapter at the clock's present time, so the clock must be usable by now and each
// playlist entry must be a valid index into the request's pages.
RecordingLessonHost::RecordingLessonHost(const ExportRequest &request, const std::vector<int> &playlist,
    RenderAhead &renders, SoundSink &sink, VirtualLessonClock &clock, int sampleRate)
    : m_request(request)
    , m_playlist(playlist)
    , m_renders(renders)
    , m_sink(sink)
    , m_clock(clock)
    , m_sampleRate(sampleRate)
    , m_settings(request.settings)
{
    // The range and the playlist say where the lesson starts and ends: it begins on the first
    // page of the playlist and goes on to its last.
    m_settings.startOnCurrentPage = 1;
    m_settings.onePageOnly = 0;
    if (!m_playlist.empty())
        startChapter();
}

void RecordingLessonHost::speak(lesson::PageLanguage language)
{
    render(language == lesson::PageLanguage::First ? 0 : 1);
}

// Silence goes in first so that the utterance lands on its own time, and m_frames moves only after
// the sink has taken the samples. Once m_failure is set, later calls add no sound.
void RecordingLessonHost::render(int language)
{
    // Stays 0 when this call fails, since the new number is stored only on success.
    m_lastRequest = 0;
    if (!m_failure.isEmpty() || m_playlist.empty())
        return;
    const QString text = RenderAhead::requestFor(m_request, m_playlist.at(std::size_t(m_current)), language).text;
    const std::int64_t start = frameAt(m_clock.now());
    if (!padTo(start))
        return;
    const speech::RenderedSpeech speech = m_renders.take(std::size_t(m_current), language);
    if (!speech.rendered) {
        m_failure = tr("「%1」を音声にできませんでした。音声の設定を確かめてください。").arg(text.left(40));
        return;
    }
    if (!speech.samples.empty() && speech.sampleRate != m_sampleRate) {
        m_failure = tr("音声のサンプリングレート（%1 Hz）が書き出しの %2 Hz と違います。")
                        .arg(speech.sampleRate)
                        .arg(m_sampleRate);
        return;
    }
    const std::uint64_t request = m_completed + 1;
    if (speech.samples.empty()) {
        m_lastRequest = m_completed = request; // ended at once, like an empty text in the window
        return;
    }
    const auto [heardFrom, heardTo] = heardStretch(speech.samples);
    // The cue covers just the heard part, while the samples are written whole; an utterance with
    // no heard window gets no cue.
    if (heardTo > heardFrom)
        m_cues.push_back({ msOf(start + std::int64_t(heardFrom)), msOf(start + std::int64_t(heardTo)), text });
    if (!m_sink.write(speech.samples.data(), speech.samples.size())) {
        m_failure = m_sink.errorText();
        return;
    }
    m_frames += std::int64_t(speech.samples.size());
    m_lastRequest = request;
    // The end falls on the first moment at or after the last sample.
    const std::int64_t length = std::int64_t(speech.samples.size());
    // Rounded up because frameAt() rounds down: at 22,050 Hz one sample ends at 45,352 ns, which
    // maps back to frame 1, while 45,351 ns would map to frame 0 and place the next utterance
    // before the sound already written.
    m_speechEnd = m_clock.now() + Time((length * 1'000'000'000 + m_sampleRate - 1) / m_sampleRate);
}

// Needed before the next speak(), because render() numbers a request as m_completed + 1 and would
// otherwise give the same number again.
void RecordingLessonHost::endSpeech()
{
    m_speechEnd.reset();
    m_completed = m_lastRequest;
}

// The page is a position in the playlist, not a page of the deck. Unlike nextPage(), this does not
// call the m_pageStarted hook.
void RecordingLessonHost::goToPage(int page)
{
    if (page < 0 || page >= pageCount() || page == m_current)
        return;
    const bool samePage = m_playlist.at(std::size_t(m_current)) == m_playlist.at(std::size_t(page));
    m_current = page;
    m_hiddenShown = false;
    if (!samePage)
        startChapter();
}

void RecordingLessonHost::nextPage()
{
    if (m_current + 1 >= pageCount())
        return;
    // In the playlist 3, 3, 5 the step to position 1 stays in the chapter, and the step to
    // position 2 opens a new one.
    const bool samePage = m_playlist.at(std::size_t(m_current)) == m_playlist.at(std::size_t(m_current) + 1);
    ++m_current;
    m_hiddenShown = false;
    if (!samePage)
        startChapter();
    // The zero-based position equals the number of pages finished: arriving at position 3 means
    // three are done.
    if (m_pageStarted)
        m_pageStarted(m_current);
}

void RecordingLessonHost::startChapter()
{
    const LessonPage &page = m_request.pages.at(std::size_t(m_playlist.at(std::size_t(m_current))));
    m_chapters.push_back({ msOf(frameAt(m_clock.now())), 0, chapterName(page) });
}

// A message from the lesson counts as a failure here and stops further sound; the first one is
// kept.
void RecordingLessonHost::inform(const QString &text)
{
    if (m_failure.isEmpty())
        m_failure = text;
}

// Call this before chapters(), which ends the last chapter at m_frames and would otherwise miss
// the closing pause.
void RecordingLessonHost::finishSound()
{
    if (m_failure.isEmpty())
        padTo(frameAt(m_clock.now()));
}

std::vector<TimedText> RecordingLessonHost::chapters() const
{
    std::vector<TimedText> chapters = m_chapters;
    // Starts of 0, 4000 and 9000 ms give ends of 4000, 9000 and the length of the sound.
    for (std::size_t i = 0; i < chapters.size(); ++i)
        chapters[i].endMs = i + 1 < chapters.size() ? chapters[i + 1].startMs : msOf(m_frames);
    return chapters;
}

// A frame already reached needs nothing, so the sound never moves back.
bool RecordingLessonHost::padTo(std::int64_t frame)
{
    if (frame <= m_frames)
        return true;
    if (!m_sink.writeSilence(std::size_t(frame - m_frames))) {
        m_failure = m_sink.errorText();
        return false;
    }
    m_frames = frame;
    return true;
}

std::int64_t RecordingLessonHost::frameAt(Time time) const { return time.count() * m_sampleRate / 1'000'000'000; }

std::int64_t RecordingLessonHost::msOf(std::int64_t frame) const { return frame * 1000 / m_sampleRate; }

} // namespace cardeon::lessonexport
