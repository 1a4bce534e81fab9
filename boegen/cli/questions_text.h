#pragma once
// The questions of a test file as boegen questions lists them: each with
// its kind, its solution, its text and its options' texts, the right ones
// marked.

#include "model/question.h"

#include <QString>

#include <vector>

namespace boegen::cli {

QString QuestionsText(const std::vector<model::Question>& questions);

} // namespace boegen::cli
