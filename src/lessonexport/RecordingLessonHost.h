// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/LessonHost.h"
#include "lesson/LessonSettings.h"
#include "lessonexport/ExportRequest.h"
#include "lessonexport/Subtitles.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <vector>

namespace cardeon::lessonexport {

class RenderAhead;
class SoundSink;
class VirtualLessonClock;

// The lesson's outside world when it is written to a file: the pages of the playlist are its
// deck, each speak command renders the page's text with that language's voice into the sound at
// the lesson's present time, with silence up to it, and every utterance and page is noted with
// its time for the subtitles and chapters. Borrows the request, the renders, sink and clock; one
// thread.
class RecordingLessonHost final : public lesson::LessonHost
{
    Q_DECLARE_TR_FUNCTIONS(RecordingLessonHost)
public:
    using PageStarted = std::function<void(int pagesDone)>;

    RecordingLessonHost(const ExportRequest &request, const std::vector<int> &playlist, RenderAhead &renders,
        SoundSink &sink, VirtualLessonClock &clock, int sampleRate);

    void setPageStarted(PageStarted pageStarted) { m_pageStarted = std::move(pageStarted); }

    const lesson::LessonSettings &settings() const override { return m_settings; }
    void speak(lesson::PageLanguage language) override;
    // Switching the voice and stopping speech have nothing to do here: each utterance names its
    // voice, and nothing is still playing when the next one starts.
    void useSecondVoice() override { }
    void stopSpeech() override { }
    std::uint64_t lastSpeakRequest() const override { return m_lastRequest; }
    std::uint64_t completedThrough() const override { return m_completed; }
    int currentPage() const override { return m_current; }
    int pageCount() const override { return int(m_playlist.size()); }
    bool hiddenShown() const override { return m_hiddenShown; }
    void nextPage() override;
    void randomPage() override { nextPage(); }
    void goToPage(int page) override;
    void toggleHiddenFields() override { m_hiddenShown = !m_hiddenShown; }
    void setUnderWay(bool) override { }
    void inform(const QString &text) override;

    // When the utterance being heard ends, if one is.
    std::optional<lesson::LessonClock::Time> speechEnd() const { return m_speechEnd; }
    // The lesson's time has reached the end of that utterance.
    void endSpeech();
    // Silence up to the lesson's present time, the end of the sound.
    void finishSound();

    const QString &failure() const { return m_failure; }
    const std::vector<TimedText> &cues() const { return m_cues; }
    std::vector<TimedText> chapters() const;
    std::int64_t framesWritten() const { return m_frames; }

private:
    void render(int language);
    bool padTo(std::int64_t frame);
    std::int64_t frameAt(lesson::LessonClock::Time time) const;
    std::int64_t msOf(std::int64_t frame) const;
    void startChapter();

    const ExportRequest &m_request;
    const std::vector<int> &m_playlist;
    RenderAhead &m_renders;
    SoundSink &m_sink;
    VirtualLessonClock &m_clock;
    int m_sampleRate;
    lesson::LessonSettings m_settings;
    int m_current = 0;
    bool m_hiddenShown = false;
    std::uint64_t m_lastRequest = 0;
    std::uint64_t m_completed = 0;
    std::optional<lesson::LessonClock::Time> m_speechEnd;
    std::int64_t m_frames = 0;
    std::vector<TimedText> m_cues;
    std::vector<TimedText> m_chapters; // ends filled in by chapters()
    QString m_failure;
    PageStarted m_pageStarted;
};

} // namespace cardeon::lessonexport
