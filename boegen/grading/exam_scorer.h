#pragma once
// Points of every question of a test on one grid of units: each question is
// scored by its own answer mode and options (one right answer with the
// penalty, several right by the test's several-right scoring), and the grid
// is fine enough for every one of them, so sums stay exact. A test of alike
// questions gets the grid of its one QuestionScorer.

#include "model/exam_definition.h"
#include "question_scorer.h"
#include "scoring_options.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boegen::grading {

class ExamScorer {
public:
    // The options must pass CheckScoringOptions for the definition. With
    // weighed ticks the grid fits the key's counts of right options.
    ExamScorer(const model::ExamDefinition& definition, const ScoringOptions& options);

    int QuestionCount() const { return static_cast<int>(scorerOfQuestion_.size()); }
    int UnitsPerPoint() const { return unitsPerPoint_; }
    // Every question's full points.
    std::int64_t MaximumUnits() const
    {
        return static_cast<std::int64_t>(QuestionCount()) * static_cast<std::int64_t>(unitsPerPoint_);
    }
    // Question from 1.
    const QuestionScorer& Of(int question) const
    {
        return scorers_[scorerOfQuestion_.at(static_cast<std::size_t>(question - 1))];
    }

private:
    int unitsPerPoint_ = 1;
    std::vector<QuestionScorer> scorers_;       // one per shape of question
    std::vector<std::size_t> scorerOfQuestion_; // into scorers_, by question from 0
};

} // namespace boegen::grading
