#pragma once
// The questions of a test as the best guesser sees them. In a question of z
// options of which k are right, a guesser who ticks j boxes at random gets a
// hypergeometric number of right ticks whatever the key is, so only j
// matters; any other way of guessing a question (each box with a chance p,
// a random j) is an average of these and never better than the best of
// them. Questions alike in options, right options and kind have the same
// choices and points: the guesser only picks how many of them get each j.

#include "guess_distribution.h"
#include "model/exam_definition.h"
#include "question_scorer.h"
#include "scoring_options.h"

#include <cstdint>
#include <vector>

namespace boegen::grading {

// j random ticks in one question and the points they bring, on the score grid.
struct TickChoice {
    int ticks = 0;
    QuestionOutcomes outcomes; // ascending units, chances add up to 1
};

struct AlikeQuestions {
    int optionCount = 0;
    int rightCount = 0;
    model::AnswerMode mode = model::AnswerMode::OneRight;
    int count = 0; // questions of the test of this kind
    // The choices worth making, by ticks: a choice that another reaches every
    // score at least as likely as is left out (of equal ones the fewer ticks
    // stay), so that the guesser's search never looks at it.
    std::vector<TickChoice> choices;
};

// What a question of a kind can score over all its choices.
struct KindSpan {
    int lowest = 0;        // units, at most 0
    int highest = 0;       // units, at least 0
    std::int64_t step = 0; // every outcome a multiple of it; 0 when all are 0
    double outcomes = 0.0; // on average per choice
};
KindSpan SpanOf(const AlikeQuestions& kind);
// The step every total of these kinds is a multiple of (at least 1).
std::int64_t CommonStep(const std::vector<AlikeQuestions>& kinds);

struct GuessQuestions {
    int unitsPerPoint = 1;
    std::vector<AlikeQuestions> kinds;
};

// The key must be complete and the options must suit the answer mode. The
// grid is the class grading's (QuestionScorer::UnitsPerPoint).
GuessQuestions QuestionsForGuessing(const model::ExamDefinition& definition, const ScoringOptions& options);

// Every choice of j = 0 … z ticks in such a question, none left out.
std::vector<TickChoice> EveryTickChoice(const QuestionScorer& scorer, int optionCount, model::OptionSet key,
                                        int unitsScale);
// The choices of `all` that no other choice beats at every score.
std::vector<TickChoice> ChoicesWorthMaking(const std::vector<TickChoice>& all);

// How many questions of each kind get each of its choices:
// counts[kind][choice], each kind's counts adding up to its questions.
using TickCounts = std::vector<std::vector<int>>;

} // namespace boegen::grading
