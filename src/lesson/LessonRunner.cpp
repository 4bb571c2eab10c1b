// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/LessonRunner.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

namespace cardeon::lesson {

LessonRunner::LessonRunner(LessonHost &host, LessonClock &clock)
    : m_host(host)
    , m_clock(clock)
{
}

LessonRunner::~LessonRunner() { m_clock.cancelWake(); }

QString LessonRunner::noStepMessage()
{
    return QCoreApplication::translate(
        "LessonRunner", "ツールバーの「設定」→「レッスン」で\n読み上げの設定をしてください");
}

bool LessonRunner::start(LessonOrder order) { return startRun(order == LessonOrder::Random, false); }

bool LessonRunner::startReview(std::vector<int> pages, std::chrono::milliseconds gradeWait)
{
    if (m_running)
        return false;
    m_reviewPages = std::move(pages);
    m_reviewIndex = 0;
    m_gradeWait = std::max(gradeWait, std::chrono::milliseconds::zero());
    return startRun(false, true);
}

void LessonRunner::pageGraded()
{
    if (!m_running || !m_review)
        return;
    m_graded = true;
    if (m_wait == Wait::Grade)
        endWait();
}

bool LessonRunner::startRun(bool random, bool review)
{
    if (m_running)
        return false;
    m_random = random;
    m_review = review;
    m_graded = false;
    m_running = true;
    m_stopRequested = false;
    m_wait = Wait::None;
    const std::uint64_t run = ++m_run;
    // The command that starts a lesson returns at once; the lesson begins at the next wake.
    m_clock.wakeAt(m_clock.now(), [this, run] { begin(run); });
    return true;
}

void LessonRunner::requestStop()
{
    if (!m_running)
        return;
    m_stopRequested = true;
    finish();
}

void LessonRunner::endForClose()
{
    if (m_running)
        finish();
}

void LessonRunner::speechEnded(std::uint64_t completedThrough)
{
    if (!m_running || m_wait != Wait::Speech || completedThrough < m_awaitedRequest)
        return;
    endWait();
}

void LessonRunner::begin(std::uint64_t run)
{
    if (!alive(run))
        return;
    if (m_host.hiddenShown()) {
        m_host.toggleHiddenFields();
        if (!alive(run))
            return;
    }
    if (!m_host.settings().anyStep()) {
        // The lesson counts as running while the learner reads why it will not.
        m_host.inform(noStepMessage());
        if (alive(run)) {
            m_running = false;
            m_stopRequested = false;
        }
        return;
    }
    if ((m_random && m_host.pageCount() <= 0) || (m_review && m_reviewPages.empty())) {
        finish(); // no page to draw from
        return;
    }
    m_host.setUnderWay(true);
    m_host.useSecondVoice();
    if (!alive(run))
        return;
    if (m_review) {
        if (!nextReviewPage(run))
            return;
    } else if (m_host.settings().startOnCurrentPage == 0) {
        if (m_random)
            m_host.randomPage();
        else
            m_host.nextPage();
        if (!alive(run))
            return;
    }
    m_next = 0;
    m_latchedStep = 0;
    resume();
}

void LessonRunner::resume()
{
    // One page of a lesson, in order. Each step speaks, then pauses; the reveal points of steps
    // 2 to 4 sit inside their steps, so a step that is off never reveals.
    static constexpr std::array<CycleOp, 16> cycle { {
        { 0, Op::Reveal, 1 },
        { 0, Op::Pause, 0 },
        { 1, Op::SpeakFirst, 0 },
        { 1, Op::Pause, 1 },
        { 2, Op::Reveal, 2 },
        { 2, Op::SpeakFirst, 0 },
        { 2, Op::Pause, 2 },
        { 3, Op::Reveal, 3 },
        { 3, Op::SpeakSecond, 0 },
        { 3, Op::Pause, 3 },
        { 4, Op::Reveal, 4 },
        { 4, Op::SpeakSecond, 0 },
        { 4, Op::Pause, 4 },
        { 0, Op::Reveal, 5 },
        { 0, Op::AwaitGrade, 0 },
        { 0, Op::EndOfPage, 0 },
    } };
    const std::uint64_t run = m_run;
    while (alive(run) && m_wait == Wait::None) {
        const CycleOp &op = cycle.at(m_next);
        m_next = (m_next + 1) % cycle.size();
        if (stepActive(op.step))
            runOp(op, run);
    }
}

bool LessonRunner::stepActive(int step)
{
    if (step != m_latchedStep) {
        // A step's check box is read once, as the step begins.
        m_latchedStep = step;
        m_latchedStepOn = step == 0 || m_host.settings().step(step);
    }
    return m_latchedStepOn;
}

void LessonRunner::runOp(const CycleOp &op, std::uint64_t run)
{
    const LessonSettings &settings = m_host.settings();
    switch (op.op) {
    case Op::Reveal:
        reveal(op.argument, run);
        break;
    case Op::Pause:
        pause(op.argument == 0 ? settings.pauseBeforeSpeaking : settings.pauseAfterStep.at(op.argument - 1));
        break;
    case Op::SpeakFirst:
        speak(PageLanguage::First, run);
        break;
    case Op::SpeakSecond:
        speak(PageLanguage::Second, run);
        break;
    case Op::AwaitGrade:
        awaitGrade();
        break;
    case Op::EndOfPage:
        endOfPage(run);
        break;
    }
}

void LessonRunner::reveal(int point, std::uint64_t run)
{
    const LessonSettings &settings = m_host.settings();
    if (settings.neverReveal != 0 || settings.revealPoint != point)
        return;
    if (!m_host.hiddenShown()) {
        m_host.toggleHiddenFields();
        if (!alive(run))
            return;
    }
    pause(m_host.settings().restAfterReveal);
}

void LessonRunner::awaitGrade()
{
    if (!m_review || m_graded || m_gradeWait <= std::chrono::milliseconds::zero())
        return;
    m_wait = Wait::Grade;
    m_waitStart = m_clock.now();
    m_deadline = m_waitStart + m_gradeWait;
    scheduleTick();
}

// The review lesson's next page in its order; pages the deck no longer has are passed over.
bool LessonRunner::nextReviewPage(std::uint64_t run)
{
    while (m_reviewIndex < m_reviewPages.size()) {
        const int page = m_reviewPages[m_reviewIndex++];
        if (page < 0 || page >= m_host.pageCount())
            continue;
        m_graded = false;
        m_host.goToPage(page);
        return alive(run);
    }
    finish();
    return false;
}

void LessonRunner::endOfPage(std::uint64_t run)
{
    if (m_host.settings().onePageOnly != 0) {
        finish();
        return;
    }
    if (m_review) {
        if (!nextReviewPage(run))
            return;
    } else if (m_random) {
        if (m_host.pageCount() <= 0) {
            finish();
            return;
        }
        m_host.randomPage();
    } else {
        if (m_host.currentPage() + 1 >= m_host.pageCount()) {
            finish();
            return;
        }
        m_host.nextPage();
    }
    if (!alive(run))
        return;
    m_next = 0;
    // Back to the event loop between pages: with no voice open and no pauses nothing else would
    // ever let a stop in.
    m_wait = Wait::Pause;
    m_waitStart = m_clock.now();
    m_deadline = m_waitStart;
    m_clock.wakeAt(m_deadline, [this] { onTick(); });
}

void LessonRunner::speak(PageLanguage language, std::uint64_t run)
{
    m_host.stopSpeech();
    if (!alive(run))
        return;
    m_host.speak(language);
    if (!alive(run))
        return;
    const std::uint64_t request = m_host.lastSpeakRequest();
    // No request means nothing will end (no voice open): go on. A request that has already ended
    // (its notice came before this point) is not waited for either.
    if (request == 0 || m_host.completedThrough() >= request)
        return;
    m_awaitedRequest = request;
    m_wait = Wait::Speech;
    m_waitStart = m_clock.now();
    scheduleTick();
}

void LessonRunner::pause(std::int32_t seconds)
{
    const std::int32_t clamped = LessonSettings::clampedPause(seconds);
    if (clamped == 0)
        return;
    m_wait = Wait::Pause;
    m_waitStart = m_clock.now();
    m_deadline = m_waitStart + std::chrono::seconds(clamped);
    scheduleTick();
}

void LessonRunner::scheduleTick()
{
    // Ticks keep to a grid from the start of the wait, so late wakes never add up.
    const LessonClock::Time now = m_clock.now();
    const auto ticksDone = (now - m_waitStart) / tick;
    LessonClock::Time at = m_waitStart + (ticksDone + 1) * LessonClock::Time(tick);
    if ((m_wait == Wait::Pause || m_wait == Wait::Grade) && at > m_deadline)
        at = m_deadline;
    m_clock.wakeAt(at, [this] { onTick(); });
}

void LessonRunner::onTick()
{
    if (!m_running)
        return;
    if (m_stopRequested) {
        finish();
        return;
    }
    bool done = false;
    switch (m_wait) {
    case Wait::Pause:
        done = m_clock.now() >= m_deadline;
        break;
    case Wait::Grade:
        done = m_graded || m_clock.now() >= m_deadline;
        break;
    case Wait::Speech:
        done = m_host.completedThrough() >= m_awaitedRequest;
        break;
    case Wait::None:
        done = true;
        break;
    }
    if (done)
        endWait();
    else
        scheduleTick();
}

void LessonRunner::endWait()
{
    m_clock.cancelWake();
    m_wait = Wait::None;
    resume();
}

void LessonRunner::finish()
{
    m_clock.cancelWake();
    m_wait = Wait::None;
    m_running = false;
    m_stopRequested = false;
    m_host.setUnderWay(false);
}

} // namespace cardeon::lesson
