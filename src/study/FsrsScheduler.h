// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardState.h"
#include "study/FsrsWeights.h"
#include "study/Grade.h"
#include "study/PastReview.h"
#include "study/SchedulerSettings.h"

#include <cstdint>
#include <optional>
#include <span>

namespace cardeon::study {

// The FSRS-6 scheduler: the next state of a page from its state, a grade and the time of the
// grade, and nothing else. It gives the reference scheduler's values to the bit (each step is
// rounded to 8 decimals as the reference does), its fuzz included, so a replayed log always
// gives the same states.
class FsrsScheduler
{
public:
    explicit FsrsScheduler(
        const SchedulerSettings &settings = {}, const FsrsWeights &weights = FsrsWeights::defaults());

    CardState next(const CardState &card, Grade grade, Instant now) const;
    // The state after the reviews in order, from a new page. Nothing is skipped or reordered.
    CardState replay(std::span<const PastReview> reviews) const;
    // The chance of recall at a moment, 1 for a page never graded.
    double retrievability(const CardState &card, Instant at) const;

    const SchedulerSettings &settings() const { return m_settings; }

private:
    struct Memory
    {
        double difficulty;
        double stability;
    };
    // The fuzz draw of one review, made only when an interval needs it.
    class Fuzz
    {
    public:
        Fuzz(bool on, Instant now, int reps, double difficultyTimesStability);
        double draw() const;

    private:
        bool m_on;
        std::int64_t m_timeMs;
        int m_reps;
        double m_product;
        mutable std::optional<double> m_draw;
    };
    Memory nextMemory(const CardState &card, int elapsedDays, Grade grade, double recall) const;
    double forgettingCurve(int elapsedDays, double stability) const;
    double initialDifficulty(Grade grade) const;
    double nextDifficulty(double difficulty, Grade grade) const;
    double recallStability(double difficulty, double stability, double recall, Grade grade) const;
    double forgetStability(double difficulty, double stability, double recall) const;
    double shortTermStability(double stability, Grade grade) const;
    int nextInterval(double stability, int elapsedDays, const Fuzz &fuzz) const;
    void applySteps(CardState &next, const CardState &current, Grade grade, CardPhase stepPhase, Instant now,
        int elapsedDays, const Fuzz &fuzz) const;

    SchedulerSettings m_settings;
    FsrsWeights m_weights;
    double m_decay;
    double m_factor;
    double m_intervalModifier;
    // Terms of the formulas that depend on the weights alone.
    double m_recallFactor; // e^w8
    double m_lapseDivisor; // e^(w17 * w18)
    double m_easyDifficulty; // D0(Easy), unclamped, the target of mean reversion
};

} // namespace cardeon::study
