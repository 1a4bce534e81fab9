#pragma once
// The scoring options shared by "grade" and "export":
//   --negative F   a wrong answer costs F points (one right answer per question)
//   --per-option   several right answers: each option judged on its own

#include "verb_parser.h"

#include "grading/scoring_options.h"
#include "model/exam_definition.h"

namespace boegen::cli {

void AddScoringOptions(VerbParser& parser);
// Throws UsageError naming the option when it does not suit the test.
grading::ScoringOptions ScoringFromArguments(const VerbParser& parser, model::AnswerMode mode);
// "Bewertung: …" in words, for the report.
QString ScoringText(const grading::ScoringOptions& options, model::AnswerMode mode);

} // namespace boegen::cli
