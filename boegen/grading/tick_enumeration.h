#pragma once
// The best guesser exactly, for every score at once: every tick-count
// strategy is tried (alike questions only as the multiset of their
// choices) with its exact score distribution in 80-bit arithmetic, when
// there are few enough of them.

#include "guess_questions.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace boegen::grading {

class EveryStrategy {
public:
    // Nothing when trying them all would cost more than about `budget`
    // multiply-adds.
    static std::optional<EveryStrategy> Try(const std::vector<AlikeQuestions>& kinds, double budget);
    // The multiply-adds of trying every strategy, about.
    static double Cost(const std::vector<AlikeQuestions>& kinds);

    struct Best {
        long double chance = 0.0L;
        TickCounts counts; // the simplest strategy reaching it
    };
    // The best chance of at least `units`, for units above 0.
    Best AtLeast(std::int64_t units) const;

private:
    std::int64_t step_ = 1;               // every total is a multiple of it
    std::vector<long double> chance_;     // by cells 0 … highest
    std::vector<std::size_t> strategyOf_; // by cells
    std::vector<TickCounts> strategies_;
};

} // namespace boegen::grading
