#pragma once
// Answers in words, for the item analysis, the report and the pupil
// pages: the letters a pupil ticked and, for one letter, its option's
// text; a question's text in one short line.

#include "model/box_decision.h"
#include "model/question.h"

#include <QString>

#include <vector>

namespace boegen::evaluation {

// The options of set: one as "B: Zellkern" (its text shortened to
// maxCharacters), several or a question without texts by letters ("AC"),
// none as "–".
QString OptionsText(const model::Question& question, model::OptionSet set, int maxCharacters);

// The ticked options of one question in words as OptionsText; with a
// doubtful box by letters, that box marked "?" ("BC?").
QString TickedOptionsText(const model::Question& question, const std::vector<model::BoxDecision>& decisions,
                          int maxCharacters);

} // namespace boegen::evaluation
