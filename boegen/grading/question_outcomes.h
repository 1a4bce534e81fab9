#pragma once
// The outcomes of one guessed question for the chart's guesser, scored by
// the real question scorer (the best guesser's choices: guess_questions.h).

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

// C(n, k), exact for the small counts of a question (n ≤ 10).
long double Choose(int n, int k);

} // namespace boegen::grading
