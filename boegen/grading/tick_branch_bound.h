#pragma once
// The proof that the strategy found at one score is the best, or a better
// one: every multiset of choices is walked question by question (the
// questions of a kind with choices in rising order), and a branch is
// dropped as soon as even a guesser who could adapt its remaining
// questions to the points so far (rising choices within the kind, any
// choice after it) would not beat the best strategy known. The adaptive
// chances for every remainder come from tables built once for all scores.

#include "guess_questions.h"

#include <cstdint>
#include <vector>

namespace boegen::grading {

class TickBranchAndBound {
public:
    // Nothing to build when the tables would be too large.
    static bool Fits(const std::vector<AlikeQuestions>& kinds);
    explicit TickBranchAndBound(const std::vector<AlikeQuestions>& kinds);

    struct Result {
        bool proven = false; // every branch was walked or dropped
        long double chance = 0.0L;
        TickCounts counts;
    };
    // Starts from the best strategy known; at most about `budget` multiply-adds.
    Result Improve(std::int64_t units, long double chance, const TickCounts& counts, double budget) const;

private:
    // The best adaptive chance of at least x cells from some remainder: 1
    // at or below `lowest`, 0 above `highest`, cells between.
    struct Table {
        std::int64_t lowest = 0;
        std::int64_t highest = 0;
        std::vector<double> chances; // x = lowest + 1 … highest
        double At(std::int64_t x) const;
    };
    // After question q of the walk with choices from `first` on.
    const Table& Remainder(std::size_t question, std::size_t first) const;

    std::vector<AlikeQuestions> kinds_;
    std::int64_t step_ = 1;
    std::vector<std::size_t> kindOf_; // per question of the walk
    std::vector<int> leftInKind_;     // questions of its kind after this one
    // tables_[k][c][r]: r questions of kind k left with choices from c on, then the later kinds.
    std::vector<std::vector<std::vector<Table>>> tables_;
    Table none_; // after the last question
};

} // namespace boegen::grading
