// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonClock.h"
#include "lesson/LessonHost.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardeon::lesson {

enum class LessonOrder
{
    PageOrder,
    Random,
};

// Runs one automatic lesson at a time: moves through the pages, speaks each page's texts in the
// enabled steps, waits for the end of each utterance and for the pauses, reveals the hidden
// fields at the chosen point, and ends on a stop, at the last page or after one page. A state
// machine on the GUI thread, woken by its clock and by the end-of-speech notices; it reads the
// settings at each use. A review lesson does the pages it is given in their order and, after each,
// waits for the page's grade. It borrows the host and the clock, which must outlive it.
class LessonRunner
{
public:
    static constexpr std::chrono::milliseconds tick { 100 };

    LessonRunner(LessonHost &host, LessonClock &clock);
    ~LessonRunner();
    LessonRunner(const LessonRunner &) = delete;
    LessonRunner &operator=(const LessonRunner &) = delete;

    // Starts a lesson that begins at the clock's next wake; false (and nothing changes) while
    // one runs.
    bool start(LessonOrder order);
    // Starts a review lesson of these pages, in this order: each is done as the settings say, then
    // given up to gradeWait for its grade. False (and nothing changes) while a lesson runs.
    bool startReview(std::vector<int> pages, std::chrono::milliseconds gradeWait);
    // The page on screen was graded: a review lesson waiting for its grade goes on at once, and one
    // still speaking it does not wait when it gets there.
    void pageGraded();
    // The stop command during a lesson: ends it at once. Nothing outside a lesson.
    void requestStop();
    // The window closes: end now, before the parts the lesson uses go away.
    void endForClose();
    // Every speak request up to this serial has ended.
    void speechEnded(std::uint64_t completedThrough);

    bool running() const { return m_running; }
    bool randomOrder() const { return m_random; }
    bool reviewing() const { return m_running && m_review; }

    static QString noStepMessage();

private:
    enum class Wait
    {
        None,
        Pause,
        Speech,
        Grade,
    };
    enum class Op : std::uint8_t
    {
        Reveal, // argument: the reveal point
        Pause, // argument: 0 the pause before speaking, 1 to 4 the pause after that step
        SpeakFirst,
        SpeakSecond,
        AwaitGrade, // a review lesson's wait for the page's grade
        EndOfPage,
    };
    struct CycleOp
    {
        int step; // 1 to 4: belongs to that step and runs only when it is on; 0 always runs
        Op op;
        int argument;
    };

    bool startRun(bool random, bool review);
    void begin(std::uint64_t run);
    void awaitGrade();
    bool nextReviewPage(std::uint64_t run);
    void resume();
    void runOp(const CycleOp &op, std::uint64_t run);
    void reveal(int point, std::uint64_t run);
    void endOfPage(std::uint64_t run);
    void speak(PageLanguage language, std::uint64_t run);
    void pause(std::int32_t seconds);
    void scheduleTick();
    void onTick();
    void endWait();
    void finish();
    bool alive(std::uint64_t run) const { return m_running && m_run == run; }
    bool stepActive(int step);

    LessonHost &m_host;
    LessonClock &m_clock;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_random = false;
    bool m_review = false;
    std::vector<int> m_reviewPages;
    std::size_t m_reviewIndex = 0;
    std::chrono::milliseconds m_gradeWait {};
    bool m_graded = false; // the page on screen has had its grade in this review lesson
    std::uint64_t m_run = 0; // which lesson the pending work belongs to
    std::size_t m_next = 0; // the next operation of the page cycle
    int m_latchedStep = 0;
    bool m_latchedStepOn = true;
    Wait m_wait = Wait::None;
    LessonClock::Time m_waitStart {};
    LessonClock::Time m_deadline {};
    std::uint64_t m_awaitedRequest = 0;
};

} // namespace cardeon::lesson
