#pragma once
// The exact chance of one tick-count strategy to reach a score, quickly
// enough for a search. The points of the questions are convolved in double
// precision in two groups, each on the grid its kinds need (ten options
// with every count of right options need 1/2520 of a point together, but
// 1/72 and 1/105 in two groups), and the groups are combined only at the
// score asked. Far in the tail the chances are tilted exponentially (each
// outcome weighted by e^(θ·units)) so that nothing that matters underflows.

#include "guess_questions.h"

#include <cstdint>
#include <vector>

namespace boegen::grading {

class TickEvaluator {
public:
    explicit TickEvaluator(const std::vector<AlikeQuestions>& kinds);

    // Multiply-adds of one evaluation of a strategy, about.
    double Cost() const { return cost_; }

    // One strategy's two group distributions, asked at any score.
    class Evaluated {
    public:
        // The chance of at least `units`, or a negative value when it is too
        // far in the tail of this evaluation's tilt to be computed here.
        long double AtLeast(std::int64_t units) const;
        double Tilt() const { return tilt_; }

    private:
        friend class TickEvaluator;
        struct Group {
            std::int64_t step = 1;
            std::int64_t lowest = 0; // units of index 0
            std::vector<double> cells;
        };
        double tilt_ = 0.0;
        long double logScale_ = 0.0L; // log of the product of the questions' tilting factors
        std::int64_t highest_ = 0;    // the most units the strategy can reach
        Group first_;                 // chances of each total
        Group second_;                // discounted tails: Σ over b ≥ u of P(b)·e^(−θ(b−u))
    };

    Evaluated Evaluate(const TickCounts& counts, double tilt = 0.0) const;

    // The tilt whose tilted mean of this strategy is `units`.
    double TiltFor(const TickCounts& counts, std::int64_t units) const;

    // The chance of at least `units`, exact up to rounding, tilting when needed.
    long double AtLeast(const TickCounts& counts, std::int64_t units) const;

    // For the chart: the chance that the total rounds to each whole point
    // 0 … points (a half up; a negative total counts as 0), untilted, with
    // `unitsPerPoint` units a point; chances below about 1e-200 are 0.
    std::vector<long double> WholePointChances(const TickCounts& counts, int unitsPerPoint, int points) const;

private:
    // Both groups' chances of each total, tilted by `tilt`.
    Evaluated Convolve(const TickCounts& counts, double tilt) const;

    std::vector<AlikeQuestions> kinds_;
    std::vector<int> groupOf_; // per kind: 0 or 1
    std::vector<std::int64_t> stepOf_;
    double cost_ = 0.0;
};

} // namespace boegen::grading
