#pragma once
// The search for the best tick-count strategy at one score when there are
// too many to try them all: the strategies of the tilted guessers whose
// mean is that score (where the best one lies in the large), the ones
// found for other scores, then moves of questions from one choice to
// another while they help. Every chance it reports is a real strategy's,
// computed exactly.

#include "guess_questions.h"
#include "tick_bounds.h"
#include "tick_evaluator.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace boegen::grading {

class TickSearch {
public:
    explicit TickSearch(const std::vector<AlikeQuestions>& kinds);

    struct Found {
        long double chance = 0.0L;
        TickCounts counts;
    };
    // The best strategy found for at least `units` within about `budget`
    // multiply-adds (at least the tilted guessers are always tried).
    Found Best(std::int64_t units, double budget);

    const TickTilting& Tilting() const { return tilting_; }
    double EvaluationCost() const { return evaluator_.Cost(); }

private:
    // The exact chance of `counts`, from the strategies evaluated before when it is one of them.
    long double ChanceOf(const TickCounts& counts, std::int64_t units);

    std::vector<AlikeQuestions> kinds_;
    TickEvaluator evaluator_;
    TickTilting tilting_;
    // Strategies evaluated before, the most recently used first.
    std::list<std::pair<TickCounts, TickEvaluator::Evaluated>> recent_;
    std::map<TickCounts, std::list<std::pair<TickCounts, TickEvaluator::Evaluated>>::iterator> byCounts_;
    int evaluations_ = 0;
};

} // namespace boegen::grading
