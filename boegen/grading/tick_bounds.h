#pragma once
// What bounds the best guesser, and where to look for him.
//
// Exponential tilting: for a weight θ each choice j of a question has
// κ_j(θ) = log E[e^(θ·points_j)]. For every strategy and θ ≥ 0,
//   P(points ≥ T) ≤ e^(−θT) · Π_q E[e^(θ·points_q)] ≤ e^(−θT) · Π_q max_j e^(κ_j(θ)),
// so the minimum over θ of the right side bounds every way of guessing
// (Chernoff). The strategy that takes in each question the choice of the
// largest κ_j(θ)/θ (a gambler's choice for θ > 0, a careful one for θ < 0)
// and whose tilted mean is T is where the best guesser is found in the
// large.
//
// The adaptive bound: a guesser who could see his points so far before
// each question (he cannot) does at least as well as any real one. His
// best chance is a dynamic programme over the questions and the points
// still missing, for every score at once; on a very fine grid the points
// are rounded up to a coarser one, which only raises the bound.

#include "guess_questions.h"

#include <cstdint>
#include <vector>

namespace boegen::grading {

class TickTilting {
public:
    explicit TickTilting(const std::vector<AlikeQuestions>& kinds);

    // Per kind the choice of the largest κ_j(θ)/θ (at θ = 0 the largest mean),
    // given to all questions of the kind.
    TickCounts PureAt(double tilt) const;

    struct Bound {
        long double atMost = 1.0L; // no strategy reaches the score more likely
        double tilt = 0.0;         // where the minimum lies
    };
    // The Chernoff bound for at least `units`.
    Bound Chernoff(std::int64_t units) const;

    // Strategies whose tilted mean is `units`: the pure ones on either side
    // of the weight where that mean passes `units`, and mixes of the two.
    std::vector<TickCounts> AroundMean(std::int64_t units) const;

    // The most units a strategy can reach.
    std::int64_t Highest() const { return highest_; }

private:
    double MeanAt(double tilt) const;

    std::vector<AlikeQuestions> kinds_;
    std::int64_t highest_ = 0;
};

class AdaptiveBound {
public:
    // At most about `budget` multiply-adds; a coarser grid when the fine one costs more.
    AdaptiveBound(const std::vector<AlikeQuestions>& kinds, double budget);

    // An upper bound on every strategy's chance of at least `units`; 1 where
    // the programme cannot say (chances lost to underflow).
    long double AtMost(std::int64_t units) const;
    std::int64_t CellUnits() const { return cell_; }

private:
    std::int64_t cell_ = 1;   // units per cell of the programme
    std::int64_t lowest_ = 0; // cells: V = 1 at or below, array from lowest_ + 1
    std::vector<double> chances_;
};

} // namespace boegen::grading
