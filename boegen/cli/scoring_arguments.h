#pragma once
// The scoring options shared by "grade", "export" and "scoring":
//   --scoring REGEL  several right answers: alles-oder-nichts or kreuze
//   --negative F     a wrong answer costs F points (one right answer per question)
// Each option given replaces that part of the file's stored scoring.

#include "verb_parser.h"

#include "grading/scoring_options.h"
#include "model/exam_definition.h"

namespace boegen::cli {

void AddScoringOptions(VerbParser& parser);
// The stored scoring with the options given applied. Throws UsageError
// naming the option when it does not suit the test.
grading::ScoringOptions ScoringFromArguments(const VerbParser& parser, const model::ExamDefinition& definition,
                                             const grading::ScoringOptions& stored = {});
// True when --scoring or --negative is given.
bool ScoringGiven(const VerbParser& parser);
// "Bewertung: …" in words, for every output.
QString ScoringText(const grading::ScoringOptions& options, const model::ExamDefinition& definition);

} // namespace boegen::cli
