#pragma once
// The outcomes of one guessed question under each way of guessing, scored
// by the real question scorer.

#include "core/real.h"
#include "guess_distribution.h"
#include "model/exam_definition.h"
#include "question_scorer.h"

namespace boegen::grading {

// One right answer: one option of z marked at random.
QuestionOutcomes OneOptionAtRandom(const QuestionScorer& scorer, int optionCount);
// Several right answers: every box ticked with chance p on its own.
QuestionOutcomes EachBoxWithChance(const QuestionScorer& scorer, int optionCount, model::OptionSet key,
                                   numeric::Real p);
// Several right answers: exactly as many boxes ticked at random as the
// question has right options.
QuestionOutcomes KeyCountAtRandom(const QuestionScorer& scorer, int optionCount, model::OptionSet key);

// C(n, k), exact for the small counts of a question (n ≤ 10).
long double Choose(int n, int k);

} // namespace boegen::grading
