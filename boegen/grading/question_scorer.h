#pragma once
// Points of one question from its boxes. Points are kept as whole units of
// 1/UnitsPerPoint() points, so sums and comparisons are exact:
//   one right answer:            right = d units, wrong = −p units, empty = 0
//                                for a penalty of p/d (d = 1 without penalty);
//   several right, weighed ticks: a right tick earns U/k units, a wrong tick
//                                costs U/(z − k), a question never below 0,
//                                U = UnitsPerPoint() a multiple of every k and z − k;
//   several right, all-or-nothing: U units when every option is judged right.
// A test whose questions differ in options or kind scores each question by
// its own scorer, all on one grid (ExamScorer).

#include "model/box_decision.h"
#include "model/exam_definition.h"
#include "scoring_options.h"

#include <vector>

namespace boegen::grading {

struct QuestionScore {
    bool scored = false; // false: a doubtful box waits for the teacher
    int units = 0;       // negative for a wrong answer under a penalty
};

class QuestionScorer {
public:
    // The options must have passed CheckScoringOptions for this mode. With
    // weighed ticks the grid fits the key's counts of right options; without
    // a key it fits every count from 1 to z.
    QuestionScorer(model::AnswerMode mode, int optionCount, const ScoringOptions& options,
                   const std::vector<model::OptionSet>& key = {});

    // The same scoring on a finer grid: unitsPerPoint a multiple of UnitsPerPoint().
    QuestionScorer OnGrid(int unitsPerPoint) const;

    model::AnswerMode Mode() const { return mode_; }
    int OptionCount() const { return optionCount_; }
    int UnitsPerPoint() const { return unitsPerPoint_; }
    int RightUnits() const { return rightUnits_; } // a question's full points
    int WrongUnits() const { return wrongUnits_; } // ≤ 0; a wrong answer in OneRight mode

    // Withdrawn counts as unmarked. Any doubtful box leaves the question
    // unscored. With one right answer only exactly the right box counts;
    // several marks or a wrong mark are a wrong answer, no mark is empty.
    // With several right answers a tick is right when its option belongs to
    // the key.
    QuestionScore Score(const std::vector<model::BoxDecision>& decisions, model::OptionSet key) const;
    // The units of a question whose ticks are `marked`.
    int UnitsOf(model::OptionSet marked, model::OptionSet key) const;

private:
    model::AnswerMode mode_;
    SeveralRightScoring severalRight_;
    int optionCount_;
    int unitsPerPoint_ = 1;
    int rightUnits_ = 1;
    int wrongUnits_ = 0;
};

} // namespace boegen::grading
