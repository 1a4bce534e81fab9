#pragma once
// The chance of the best guesser: someone who knows nothing of the content
// but knows the sheet, the scoring rule and how many options of each
// question are right. He ticks j boxes at random in each question, j of
// his choosing per question (only j matters, see guess_questions.h); for
// every score the best such j for each question.
//
// How it is found:
//   one right answer in every question, all with z options: answer m of
//     the n questions at random and leave the rest blank, the best m
//     (binomial tails), exactly;
//   a single way worth trying (all-or-nothing: as many ticks as right
//     options; one right answer without penalty: answer all): its exact
//     distribution;
//   few enough strategies: every one of them, exactly;
//   else a search (tilted guessers, then moves of questions between
//     choices) for the strategy and its exact chance, and proven upper
//     bounds (Chernoff and the adaptive programme of tick_bounds.h); on
//     tests of up to 80 questions a branch and bound then tries to prove
//     it the best (tick_branch_bound.h). When the search meets a bound or
//     is proven, the chance is exact; otherwise the true best lies between
//     the two.

#include "core/real.h"
#include "guess_questions.h"
#include "guess_strategy.h"
#include "model/exam_definition.h"
#include "scoring_options.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace boegen::grading {

struct GuessChance {
    numeric::Real chance; // what the strategy named reaches, exactly
    numeric::Real atMost; // no way of guessing reaches more; equal to chance when exact
    GuessStrategy strategy;

    bool Exact() const { return atMost.value() <= chance.value(); }
    // Search and bound too far apart (more than twice) to show one number.
    bool ShownAsRange() const { return atMost.value() > 2.0L * chance.value(); }
    // The chance may reach `level`: the strategy reaches it, or the range
    // shown goes above it.
    bool MayReach(long double level) const;
    bool operator==(const GuessChance&) const = default;
};

class TickSearch;
class AdaptiveBound;
class EveryStrategy;
class TickBranchAndBound;

class BestGuess {
public:
    // The key must be complete and the options must suit the mode.
    BestGuess(const model::ExamDefinition& definition, const ScoringOptions& options);
    ~BestGuess();
    BestGuess(const BestGuess&) = delete;
    BestGuess& operator=(const BestGuess&) = delete;

    int UnitsPerPoint() const { return questions_.unitsPerPoint; }
    std::int64_t MaximumUnits() const { return maximum_; }

    // The best way to reach at least these units and its chance: 1 (blank)
    // at or below 0, 0 above the maximum. Safe from several threads; a
    // score asked before comes back at once.
    GuessChance AtLeast(std::int64_t units) const;
    // Only when it was computed before; never waits for a computation.
    std::optional<GuessChance> Known(std::int64_t units) const;

private:
    GuessChance Compute(std::int64_t units) const;
    GuessChance Searched(std::int64_t units) const;

    GuessQuestions questions_;
    std::int64_t maximum_ = 0;
    // Exact for every score, when one of the exact ways applies.
    std::vector<GuessChance> exact_;
    std::unique_ptr<EveryStrategy> every_;
    // The search, its bounds and what it found.
    mutable std::mutex computing_;
    mutable std::unique_ptr<TickSearch> search_;
    mutable std::unique_ptr<AdaptiveBound> adaptive_;
    mutable std::unique_ptr<TickBranchAndBound> branch_; // when its tables fit
    mutable bool branchTried_ = false;
    mutable double branchSpent_ = 0.0;
    mutable std::mutex known_;
    mutable std::map<std::int64_t, GuessChance> found_;
};

// The exact chance of one way of guessing to reach at least these units,
// for the checks against enumeration (80-bit convolution, every question).
numeric::Real StrategyChance(const model::ExamDefinition& definition, const ScoringOptions& options,
                             const GuessStrategy& strategy, std::int64_t units);

// What the chance means, for the window, the report and the help text:
// the best guesser, the 5 % flag, ranges, and that it is not the chance
// that this student guessed. Lines without a trailing newline.
QStringList GuessingExplanation();

} // namespace boegen::grading
