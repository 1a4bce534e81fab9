#pragma once
// The score of a pure guesser, exactly, on the integer grid of the question
// scorer (no simulation, no floating keys).
//
// Guessing model: the guesser answers every question on its own, the same
// way for each question.
//   One right answer: exactly one option is marked, uniformly at random, so
//     the question is right with q = 1/z (z options). Without a penalty the
//     score is binomial and its tail comes from the numeric core. With a
//     penalty p/d a question gives +d units (right) or −p units (wrong); the
//     sum is built by convolution over the questions and a negative total
//     counts as 0.
//   Several right answers, per option: every option is marked with
//     probability 1/2 on its own, so each option is judged right with
//     probability 1/2 whatever the key; a question gives k of z units with
//     probability C(z,k)/2^z; the sum by convolution.
//   Several right answers, all-or-nothing: a question is right with
//     probability 2^−z; binomial tail of the numeric core.

#include "core/real.h"
#include "model/exam_definition.h"
#include "scoring_options.h"

#include <cstdint>
#include <vector>

namespace boegen::grading {

class GuessDistribution {
public:
    // The options must have passed CheckScoringOptions for this mode.
    GuessDistribution(int questionCount, int optionCount, model::AnswerMode mode, const ScoringOptions& options);

    int UnitsPerPoint() const { return unitsPerPoint_; }
    std::int64_t MaximumUnits() const { return static_cast<std::int64_t>(probabilities_.size()) - 1; }
    bool FromBinomialTail() const { return fromBinomialTail_; }

    // The chance of exactly this many units (a negative total counted as 0).
    numeric::Real Exactly(std::int64_t units) const;
    // The chance of at least this many units: 1 at or below 0, 0 above the maximum.
    numeric::Real AtLeast(std::int64_t units) const;

private:
    int unitsPerPoint_ = 1;
    bool fromBinomialTail_ = false;
    std::vector<numeric::Real> probabilities_; // by units, 0 … maximum
    std::vector<numeric::Real> atLeast_;       // by units, 0 … maximum
};

// For the chart: how many students of a class of classSize pure guessers
// are expected at each score.
struct ExpectedStudents {
    long double points = 0.0L;
    numeric::Real students;
};
std::vector<ExpectedStudents> ExpectedStudentsByScore(const GuessDistribution& distribution, int classSize);

} // namespace boegen::grading
