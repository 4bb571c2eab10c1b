// SPDX-License-Identifier: GPL-3.0-or-later

// Lesson timing on the real event loop: how close each pause ends to its deadline, and how soon
// a stop ends a lesson, each against the lateness of a bare timer of the same loop measured in
// the same run (the floor). Run with --quick for a short pass.

#include "lesson/LessonHost.h"
#include "lesson/LessonRunner.h"
#include "lesson/TimerLessonClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

using namespace cardeon;
using Clock = lesson::LessonClock;

namespace {

// Pages whose speech ends inside the speak command, so only the pauses take time. Notes when
// each speak request and the lesson's end happen.
class BenchHost : public lesson::LessonHost
{
public:
    explicit BenchHost(const Clock &clock)
        : m_clock(clock)
    {
    }
    const lesson::LessonSettings &settings() const override { return lessonSettings; }
    void speak(lesson::PageLanguage) override
    {
        ++m_serial;
        speakTimes.append(m_clock.now());
    }
    void useSecondVoice() override { }
    void stopSpeech() override { }
    std::uint64_t lastSpeakRequest() const override { return m_serial; }
    std::uint64_t completedThrough() const override { return m_serial; }
    int currentPage() const override { return page; }
    int pageCount() const override { return pages; }
    bool hiddenShown() const override { return false; }
    void nextPage() override
    {
        pageMoves.append(m_clock.now());
        page = std::min(page + 1, pages - 1);
    }
    void randomPage() override { }
    void goToPage(int target) override { page = std::clamp(target, 0, pages - 1); }
    void toggleHiddenFields() override { }
    void setUnderWay(bool underWay) override
    {
        if (!underWay) {
            endTime = m_clock.now();
            if (onEnd)
                onEnd();
        }
    }
    void inform(const QString &) override { }

    lesson::LessonSettings lessonSettings;
    int pages = 0;
    int page = 0;
    QList<Clock::Time> speakTimes;
    QList<Clock::Time> pageMoves;
    Clock::Time endTime {};
    std::function<void()> onEnd;

private:
    const Clock &m_clock;
    std::uint64_t m_serial = 0;
};

double toMs(Clock::Time t) { return static_cast<double>(t.count()) / 1e6; }

struct Figures
{
    double mean = 0;
    double median = 0;
    double worst = 0;
};

Figures figuresOf(QList<double> values)
{
    Figures f;
    if (values.isEmpty())
        return f;
    std::sort(values.begin(), values.end());
    f.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    f.median = values.at(values.size() / 2);
    f.worst = values.last();
    return f;
}

// Lateness of a bare precise single-shot timer at the same kind of deadline: the floor.
QList<double> timerLateness(lesson::TimerLessonClock &clock, int count, std::chrono::milliseconds span)
{
    QList<double> late;
    QEventLoop loop;
    for (int i = 0; i < count; ++i) {
        const Clock::Time due = clock.now() + span;
        clock.wakeAt(due, [&] {
            late.append(toMs(clock.now() - due));
            loop.quit();
        });
        loop.exec();
    }
    return late;
}

QList<double> pauseErrors(int pauses)
{
    lesson::TimerLessonClock clock;
    BenchHost host(clock);
    host.lessonSettings.stepOn = { 1, 0, 0, 0 };
    host.lessonSettings.pauseAfterStep = { 1, 0, 0, 0 };
    host.pages = pauses + 1; // the lesson moves to page 1 first and does pages 1 .. pauses
    lesson::LessonRunner runner(host, clock);
    QEventLoop loop;
    host.onEnd = [&] { loop.quit(); };
    runner.start(lesson::LessonOrder::PageOrder);
    loop.exec();

    // Each pause starts with its speak request and ends with the page move after it (the first
    // move is the one before the lesson's first page), the last one with the lesson's end.
    QList<double> errors;
    for (qsizetype i = 0; i < host.speakTimes.size(); ++i) {
        const Clock::Time end = i + 1 < host.pageMoves.size() ? host.pageMoves.at(i + 1) : host.endTime;
        errors.append(toMs(end - (host.speakTimes.at(i) + std::chrono::seconds(1))));
    }
    return errors;
}

// Stops at a random moment inside a 30 s pause; the latency runs from the moment the stop was
// due to the lesson's end.
QList<double> stopLatencies(int stops)
{
    lesson::TimerLessonClock clock;
    lesson::TimerLessonClock stopClock;
    BenchHost host(clock);
    host.lessonSettings.stepOn = { 1, 0, 0, 0 };
    host.lessonSettings.pauseAfterStep = { 30, 0, 0, 0 };
    host.pages = 3;
    lesson::LessonRunner runner(host, clock);
    QList<double> latencies;
    QEventLoop loop;
    host.onEnd = [&] { loop.quit(); };
    for (int i = 0; i < stops; ++i) {
        host.page = 0;
        runner.start(lesson::LessonOrder::PageOrder);
        const auto offset = std::chrono::milliseconds(50 + QRandomGenerator::global()->bounded(200));
        const Clock::Time due = clock.now() + offset;
        stopClock.wakeAt(stopClock.now() + offset, [&] { runner.requestStop(); });
        loop.exec();
        latencies.append(toMs(host.endTime - due));
    }
    return latencies;
}

void report(const char *what, const Figures &measured, const Figures &floor)
{
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf(
        "%-22s mean %8.3f ms  median %8.3f ms  worst %8.3f ms\n", what, measured.mean, measured.median, measured.worst);
    std::printf("%-22s mean %8.3f ms  median %8.3f ms  worst %8.3f ms\n", "  floor (bare timer)", floor.mean,
        floor.median, floor.worst);
    std::printf("%-22s mean %8.2fx     median %8.2fx     worst %8.2fx\n", "  ratio to floor",
        ratio(measured.mean, floor.mean), ratio(measured.median, floor.median), ratio(measured.worst, floor.worst));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int pauses = quick ? 10 : 100;
    const int stops = quick ? 20 : 100;

    lesson::TimerLessonClock floorClock;
    const Figures pauseFloor = figuresOf(timerLateness(floorClock, quick ? 10 : 30, std::chrono::seconds(1)));
    const QList<double> errors = pauseErrors(pauses);
    const Figures pause = figuresOf(errors);
    std::printf("%d pauses of 1 s, error against each deadline:\n", pauses);
    report("pause end error", pause, pauseFloor);
    // The run's total lateness is the sum of the single errors: nothing accumulates inside a pause.
    std::printf("  sum of errors over the lesson %.3f ms\n", std::accumulate(errors.begin(), errors.end(), 0.0));

    const Figures stopFloor = figuresOf(timerLateness(floorClock, stops, std::chrono::milliseconds(150)));
    const Figures stop = figuresOf(stopLatencies(stops));
    std::printf("%d stops during a pause, from the stop's moment to the lesson's end:\n", stops);
    report("stop latency", stop, stopFloor);

    const bool pauseGoal = pause.worst < 15.0;
    const bool stopGoal = stop.worst < 100.0 && stop.median < 60.0;
    std::printf("goal worst pause error < 15 ms: %s\n", pauseGoal ? "met" : "NOT met");
    std::printf("goal stop latency worst < 100 ms, median < 60 ms: %s\n", stopGoal ? "met" : "NOT met");
    return pauseGoal && stopGoal ? 0 : 1;
}
