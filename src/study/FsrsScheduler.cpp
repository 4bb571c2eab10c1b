// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/FsrsScheduler.h"

#include "study/FuzzSeed.h"

#include <algorithm>
#include <cmath>

namespace cardeon::study {

namespace {

// Turns a card's state, a grade and a time into the card's next state. next() estimates recall
// from the UTC dates passed, nextMemory() derives the new difficulty and stability, and the due
// time then comes from a short step in applySteps() or from whole days in nextInterval(). One Fuzz
// is made per review and shared by the intervals compared in it. The constructor works out its
// constants once from the settings and weights, and the other methods change no member, so
// replay() is next() in a loop.
constexpr double minimumStability = 0.001;
constexpr double maximumStability = 36500.0;
constexpr std::int64_t msPerMinute = 60'000;
constexpr std::int64_t msPerDay = 86'400'000;

// JavaScript's Math.round: the nearest integer, halves upwards.
double roundHalfUp(double value)
{
    // Compares the fraction rather than adding 0.5 first, since 0.49999999999999994 + 0.5 already
    // rounds to 1 in a double. -2.5 gives -2 here, where std::round gives -3.
    const double floor = std::floor(value);
    return value - floor >= 0.5 ? floor + 1 : floor;
}

// The reference rounds each step to 8 decimals; doing the same keeps replays bit-equal to it.
double round8(double value) { return roundHalfUp(value * 1e8) / 1e8; }

double clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// Whole UTC calendar days from one moment's date to another's.
int utcDaysBetween(Instant from, Instant to)
{
    // Flooring to dates drops the time of day: 23:59 to 00:01 the next day counts as 1, 00:01 to
    // 23:59 on one date as 0.
    const auto day = [](Instant at) { return std::chrono::floor<std::chrono::days>(at).time_since_epoch().count(); };
    return static_cast<int>(day(to) - day(from));
}

Instant plusMinutes(Instant at, std::int64_t minutes) { return at + std::chrono::milliseconds(minutes * msPerMinute); }

Instant plusDays(Instant at, std::int64_t days) { return at + std::chrono::milliseconds(days * msPerDay); }

// A default plan means no step, so returning {} sends the page on to an interval in days.
struct StepPlan
{
    bool hasStep = false;
    int minutes = 0;
    int nextStep = 0;
};

// The short steps a grade leads to, or none when the page graduates to days.
StepPlan stepFor(const std::vector<int> &steps, CardPhase phase, int currentStep, Grade grade)
{
    const int count = static_cast<int>(steps.size());
    // An index past the end, as after the list of steps was shortened, graduates the page even on
    // Again.
    if (count == 0 || currentStep >= count)
        return {};
    if (phase == CardPhase::Review) {
        if (grade != Grade::Again)
            return {};
        return { true, steps[static_cast<size_t>(std::max(0, currentStep))], 0 };
    }
    switch (grade) {
    case Grade::Again:
        return { true, steps[0], 0 };
    case Grade::Hard:
        // Hard stays on the current step but waits between the first two: 1 and 10 minutes average
        // 5.5, rounded to 6. A lone step of 10 gives 15.
        if (count == 1)
            return { true, static_cast<int>(roundHalfUp(steps[0] * 1.5)), currentStep };
        return { true, static_cast<int>(roundHalfUp((steps[0] + steps[1]) / 2.0)), currentStep };
    case Grade::Good:
        // With steps of 1 and 10 minutes, Good at index 0 waits 10 minutes at index 1; Good at
        // index 1 finds no further step and graduates.
        if (const int nextStep = currentStep + 1; nextStep < count)
            return { true, steps[static_cast<size_t>(nextStep)], nextStep };
        return {};
    case Grade::Easy:
        return {};
    }
    return {};
}

} // namespace

FsrsScheduler::FsrsScheduler(const SchedulerSettings &settings, const FsrsWeights &weights)
    : m_settings(settings)
    , m_weights(weights)
{
    // Must come before the modifier is computed: a retention of 1 would make it 0, and a retention
    // of 0 infinite.
    m_settings.desiredRetention
        = clamp(m_settings.desiredRetention, SchedulerSettings::minimumRetention, SchedulerSettings::maximumRetention);
    m_decay = -m_weights.w[20];
    // Chosen so that the curve gives 0.9 when the days passed equal the stability; about 0.98 with
    // the default weights.
    m_factor = round8(std::exp(std::pow(m_decay, -1) * std::log(0.9)) - 1.0);
    // Days of interval per day of stability: 1 at a retention of 0.90, about 0.223 at 0.97, where
    // a stability of 100 gives 22 days before fuzz.
    m_intervalModifier = round8((std::pow(m_settings.desiredRetention, 1 / m_decay) - 1) / m_factor);
    m_recallFactor = std::exp(m_weights.w[8]);
    m_lapseDivisor = std::exp(m_weights.w[17] * m_weights.w[18]);
    m_easyDifficulty = initialDifficulty(Grade::Easy);
}

FsrsScheduler::Fuzz::Fuzz(bool on, Instant now, int reps, double difficultyTimesStability)
    : m_on(on)
    , m_timeMs(now.time_since_epoch().count())
    , m_reps(reps)
    , m_product(difficultyTimesStability)
{
}

double FsrsScheduler::Fuzz::draw() const
{
    // Kept after the first call, so the Hard, Good and Easy intervals of one review are placed by
    // the same draw.
    if (!m_draw)
        m_draw = m_on ? FuzzSeed::draw(m_timeMs, m_reps, m_product) : 0;
    return *m_draw;
}

double FsrsScheduler::forgettingCurve(int elapsedDays, double stability) const
{
    return round8(std::pow(1 + (m_factor * elapsedDays) / stability, m_decay));
}

double FsrsScheduler::initialDifficulty(Grade grade) const
{
    const auto &w = m_weights.w;
    return round8(w[4] - std::exp((static_cast<int>(grade) - 1) * w[5]) + 1);
}

double FsrsScheduler::nextDifficulty(double difficulty, Grade grade) const
{
    const auto &w = m_weights.w;
    const double delta = -w[6] * (static_cast<int>(grade) - 3);
    // The change shrinks to nothing as difficulty nears 10. With the default weights, Again at 5
    // adds 6.0388 * 5 / 9, about 3.35.
    const double damped = difficulty + round8((delta * (10 - difficulty)) / 9);
    // Pulls the value slightly towards Easy's first difficulty, which is about -4.77 with the
    // default weights: 8.355 becomes 8.342.
    const double reverted = round8(w[7] * m_easyDifficulty + (1 - w[7]) * damped);
    return clamp(reverted, 1, 10);
}

double FsrsScheduler::recallStability(double difficulty, double stability, double recall, Grade grade) const
{
    const auto &w = m_weights.w;
    const double hardPenalty = grade == Grade::Hard ? w[15] : 1;
    const double easyBonus = grade == Grade::Easy ? w[16] : 1;
    // The gain is zero at a recall of 1 and grows as recall falls, so a success after a long wait
    // adds more. The Hard and Easy factors scale the gain alone, not the stability already
    // reached.
    return round8(clamp(stability
            * (1
                + m_recallFactor * (11 - difficulty) * std::pow(stability, -w[9]) * (std::exp((1 - recall) * w[10]) - 1)
                    * hardPenalty * easyBonus),
        minimumStability, maximumStability));
}

double FsrsScheduler::forgetStability(double difficulty, double stability, double recall) const
{
    const auto &w = m_weights.w;
    return round8(clamp(
        w[11] * std::pow(difficulty, -w[12]) * (std::pow(stability + 1, w[13]) - 1) * std::exp((1 - recall) * w[14]),
        minimumStability, maximumStability));
}

double FsrsScheduler::shortTermStability(double stability, Grade grade) const
{
    const auto &w = m_weights.w;
    const double increase = std::pow(stability, -w[19]) * std::exp(w[17] * (static_cast<int>(grade) - 3 + w[18]));
    // Hard and better never lower stability within a day. With the default weights, Good at
    // stability 10 gives a factor of about 0.90, which is raised to 1; Again keeps its lower
    // factor.
    const double masked = grade >= Grade::Hard ? std::max(increase, 1.0) : increase;
    return round8(clamp(stability * masked, minimumStability, maximumStability));
}

FsrsScheduler::Memory FsrsScheduler::nextMemory(
    const CardState &card, int elapsedDays, Grade grade, double recall) const
{
    const auto &w = m_weights.w;
    // Both values at zero mark a card without a memory yet, and recall is not used for it. The
    // clamp matters for Easy, whose default -4.77 becomes 1; Good starts with w[2], a stability of
    // 2.3065 days.
    if (card.difficulty == 0 && card.stability == 0)
        return { clamp(initialDifficulty(grade), 1, 10), std::max(w[static_cast<size_t>(grade) - 1], 0.1) };
    double stability = 0;
    // On the same UTC date the curve gives a recall of 1, from which recallStability() would add
    // nothing, so the short-term formula is used for every grade.
    if (elapsedDays == 0) {
        stability = shortTermStability(card.stability, grade);
    } else if (grade == Grade::Again) {
        const double afterLapse = forgetStability(card.difficulty, card.stability, recall);
        // Despite its name this acts as a ceiling in the min below: after a lapse, a stability of
        // 10 ends at 9.52 or less with the default weights.
        const double lowest = round8(card.stability / m_lapseDivisor);
        stability = std::min(std::max(lowest, minimumStability), afterLapse);
    } else {
        stability = recallStability(card.difficulty, card.stability, recall, grade);
    }
    return { nextDifficulty(card.difficulty, grade), stability };
}

int FsrsScheduler::nextInterval(double stability, int elapsedDays, const Fuzz &fuzz) const
{
    const int maximum = m_settings.maximumIntervalDays;
    const double interval
        = std::min(std::max(1.0, roundHalfUp(stability * m_intervalModifier)), static_cast<double>(maximum));
    if (!m_settings.fuzz || interval < 2.5)
        return static_cast<int>(interval);
    // The reference's fuzz range: wider the longer the interval.
    struct Range
    {
        double start, end, factor;
    };
    static constexpr Range ranges[] = { { 2.5, 7.0, 0.15 }, { 7.0, 20.0, 0.1 }, { 20.0, HUGE_VAL, 0.05 } };
    double delta = 1.0;
    // Each range adds its share of the interval's length inside it. For 10 days: 1 + 0.15 * 4.5 +
    // 0.1 * 3 = 1.975, so the bounds round to 8 and 12.
    for (const Range &range : ranges)
        delta += range.factor * std::max(std::min(interval, range.end) - range.start, 0.0);
    double low = std::max(2.0, roundHalfUp(interval - delta));
    const double high = std::min(roundHalfUp(interval + delta), static_cast<double>(maximum));
    // Keeps a growing interval longer than the wait just finished: for 10 days after 9 elapsed,
    // low rises from 8 to 10.
    if (interval > elapsedDays)
        low = std::max(low, elapsedDays + 1.0);
    low = std::min(low, high);
    // The draw stays below 1, so the added 1 makes high reachable but not passable. Between 8 and
    // 12, a draw of 0.5 gives floor(10.5) = 10.
    return static_cast<int>(std::floor(fuzz.draw() * (high - low + 1) + low));
}

// next must already hold the new stability, since a graduating page takes its interval from it;
// current supplies the phase and step from before the grade.
void FsrsScheduler::applySteps(CardState &next, const CardState &current, Grade grade, CardPhase stepPhase, Instant now,
    int elapsedDays, const Fuzz &fuzz) const
{
    const bool relearningSteps = current.phase == CardPhase::Review || current.phase == CardPhase::Relearning;
    const StepPlan plan = stepFor(relearningSteps ? m_settings.relearningStepsMinutes : m_settings.learningStepsMinutes,
        current.phase, current.learningStep, grade);
    // A step of zero or fewer minutes counts as none and falls through to an interval in days.
    const int minutes = plan.hasStep ? std::max(0, plan.minutes) : 0;
    if (minutes > 0 && minutes < 1440) {
        next.learningStep = plan.nextStep;
        next.scheduledDays = 0;
        next.phase = stepPhase;
        next.due = plusMinutes(now, minutes);
        return;
    }
    next.phase = CardPhase::Review;
    // A step of a day or more counts as Review but keeps its index and its exact minutes: 2000
    // minutes are added to due, while scheduledDays is 1.
    if (minutes >= 1440) {
        next.learningStep = plan.nextStep;
        next.due = plusMinutes(now, minutes);
        next.scheduledDays = minutes / 1440;
        return;
    }
    next.learningStep = 0;
    const int interval = nextInterval(next.stability, elapsedDays, fuzz);
    next.scheduledDays = interval;
    next.due = plusDays(now, interval);
}

CardState FsrsScheduler::next(const CardState &card, Grade grade, Instant now) const
{
    int elapsedDays = 0;
    if (card.phase != CardPhase::New && card.lastReview)
        elapsedDays = utcDaysBetween(*card.lastReview, now);
    CardState current = card;
    current.lastReview = now;
    current.elapsedDays = elapsedDays;
    current.reps += 1;
    const Fuzz fuzz(m_settings.fuzz, now, current.reps, current.difficulty * current.stability);

    if (card.phase != CardPhase::Review) {
        // Avoids dividing by a stability of 0 in the curve.
        const double recall = current.stability > 0 ? forgettingCurve(elapsedDays, current.stability) : 0;
        const Memory memory = nextMemory(current, elapsedDays, grade, recall);
        CardState next = current;
        next.difficulty = memory.difficulty;
        next.stability = memory.stability;
        const CardPhase stepPhase = card.phase == CardPhase::New ? CardPhase::Learning : card.phase;
        applySteps(next, current, grade, stepPhase, now, elapsedDays, fuzz);
        return next;
    }

    const double recall = forgettingCurve(elapsedDays, current.stability);
    if (grade == Grade::Again) {
        const Memory memory = nextMemory(current, elapsedDays, grade, recall);
        CardState next = current;
        next.difficulty = memory.difficulty;
        next.stability = memory.stability;
        applySteps(next, current, grade, CardPhase::Relearning, now, elapsedDays, fuzz);
        // Counted only when a page in Review is failed; Again during learning or relearning adds
        // no lapse.
        next.lapses += 1;
        return next;
    }
    // Hard, Good and Easy are spaced against each other, as the reference does.
    const Memory hardMemory = nextMemory(current, elapsedDays, Grade::Hard, recall);
    const Memory goodMemory = nextMemory(current, elapsedDays, Grade::Good, recall);
    int hard = nextInterval(hardMemory.stability, elapsedDays, fuzz);
    int good = nextInterval(goodMemory.stability, elapsedDays, fuzz);
    // Hard may not exceed Good, and Good must then be at least a day longer. Hard 8 and Good 6
    // become 6 and 7, and Easy gets at least 8.
    hard = std::min(hard, good);
    good = std::max(good, hard + 1);
    Memory memory = hardMemory;
    int interval = hard;
    if (grade == Grade::Good) {
        memory = goodMemory;
        interval = good;
    } else if (grade == Grade::Easy) {
        memory = nextMemory(current, elapsedDays, Grade::Easy, recall);
        interval = std::max(nextInterval(memory.stability, elapsedDays, fuzz), good + 1);
    }
    CardState next = current;
    next.difficulty = memory.difficulty;
    next.stability = memory.stability;
    next.phase = CardPhase::Review;
    next.learningStep = 0;
    next.scheduledDays = interval;
    next.due = plusDays(now, interval);
    return next;
}

CardState FsrsScheduler::replay(std::span<const PastReview> reviews) const
{
    CardState card;
    for (const PastReview &review : reviews)
        card = next(card, review.grade, review.time);
    return card;
}

double FsrsScheduler::retrievability(const CardState &card, Instant at) const
{
    if (card.phase == CardPhase::New || !card.lastReview || card.stability <= 0)
        return 1;
    // Counts fractions of a day and is not rounded, unlike the curve used for scheduling. A moment
    // before the last review counts as 0 days, which gives 1.
    const double days
        = std::max<double>(0, std::chrono::duration<double, std::ratio<86400>>(at - *card.lastReview).count());
    return std::pow(1 + m_factor * days / card.stability, m_decay);
}

} // namespace cardeon::study
