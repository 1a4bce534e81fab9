#pragma once
// The score of a guesser, exactly, on the integer grid of the question
// scorer (no simulation, no floating keys): the questions are guessed
// independently, each with its own list of outcomes, and the sum is built
// by convolution; a negative total counts as 0. When every question is
// right (1 unit) or not (0 units) with the same chance, the tail comes from
// the binomial of the numeric core.

#include "core/real.h"
#include "model/exam_definition.h"
#include "scoring_options.h"

#include <cstdint>
#include <vector>

namespace boegen::grading {

struct UnitsChance {
    int units = 0;
    numeric::Real probability;
};
using QuestionOutcomes = std::vector<UnitsChance>; // chances add up to 1

class GuessDistribution {
public:
    GuessDistribution(const std::vector<QuestionOutcomes>& questions, int unitsPerPoint);
    // From the chance of every total 0 … maximum, computed elsewhere.
    GuessDistribution(std::vector<long double> chances, int unitsPerPoint);

    int UnitsPerPoint() const { return unitsPerPoint_; }
    std::int64_t MaximumUnits() const { return static_cast<std::int64_t>(probabilities_.size()) - 1; }
    bool FromBinomialTail() const { return fromBinomialTail_; }

    // The chance of exactly this many units (a negative total counted as 0).
    numeric::Real Exactly(std::int64_t units) const;
    // The chance of at least this many units: 1 at or below 0, 0 above the maximum.
    numeric::Real AtLeast(std::int64_t units) const;

private:
    void SumTails();

    int unitsPerPoint_ = 1;
    bool fromBinomialTail_ = false;
    std::vector<numeric::Real> probabilities_; // by units, 0 … maximum
    std::vector<numeric::Real> atLeast_;       // by units, 0 … maximum
};

// The guesser of the chart, who answers everything: with one right answer
// one option per question at random; with several right answers every box
// ticked with chance 1/2. The key must be complete. On a very fine score
// grid (ten options with every count of right options: 2520 units a point)
// by whole points instead, as the chart shows them, in double precision.
GuessDistribution AnsweringEverything(const model::ExamDefinition& definition, const ScoringOptions& options);

// For the chart: how many students of a class of classSize such guessers
// are expected at each score.
struct ExpectedStudents {
    long double points = 0.0L;
    numeric::Real students;
};
std::vector<ExpectedStudents> ExpectedStudentsByScore(const GuessDistribution& distribution, int classSize);

} // namespace boegen::grading
