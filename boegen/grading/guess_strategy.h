#pragma once
// A way of guessing a whole test: how many boxes are ticked at random in
// how many questions of each kind, and its German name.

#include "guess_questions.h"
#include "model/exam_definition.h"

#include <QString>

#include <vector>

namespace boegen::grading {

// `questions` questions of this kind each get `ticks` random ticks.
struct TickGroup {
    model::AnswerMode mode = model::AnswerMode::OneRight;
    int optionCount = 0;
    int rightCount = 0;
    int ticks = 0;
    int questions = 0;

    bool operator==(const TickGroup&) const = default;
};

struct GuessStrategy {
    // By mode, options, right options and ticks; none empty. No groups:
    // everything blank.
    std::vector<TickGroup> groups;

    bool operator==(const GuessStrategy&) const = default;
};

// The strategy of these counts for these kinds.
GuessStrategy StrategyOf(const std::vector<AlikeQuestions>& kinds, const TickCounts& counts);
// These groups in their order, empty ones left out.
GuessStrategy StrategyOf(std::vector<TickGroup> groups);

// Shorthands for the simple ways of guessing, built from the definition's
// questions: blank; m questions answered at random (one right answer);
// the same number of ticks in every question (0 ≤ ticks); as many ticks as
// each question has right options.
GuessStrategy BlankStrategy();
GuessStrategy AnsweringSome(const model::ExamDefinition& definition, int answered);
GuessStrategy SameTicksEverywhere(const model::ExamDefinition& definition, int ticks);
GuessStrategy TicksAsManyAsRight(const model::ExamDefinition& definition);

// German words for the guesser: "wer 10 Fragen zufällig beantwortet und den
// Rest leer lässt", "wer in jeder Frage 2 Kästchen zufällig ankreuzt", "wer
// bei Fragen mit einer richtigen Antwort 2, sonst 1 Kästchen zufällig
// ankreuzt".
QString StrategyText(const GuessStrategy& strategy);

} // namespace boegen::grading
