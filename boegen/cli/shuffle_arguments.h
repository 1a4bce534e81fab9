#pragma once
// --shuffle nein|fragen|antworten|beides and --groups 2…4 of the verbs that
// make a test, read into the definition's shuffle.

#include "verb_parser.h"

#include "model/exam_definition.h"

#include <QString>

namespace boegen::cli {

void AddShuffleOptions(VerbParser& parser);

// The mode and groups given (the orders are drawn when the file is made);
// groups without --shuffle shuffle both. Throws UsageError, starting with
// notCreated, for a mode not known, groups out of range, groups with
// --shuffle nein, or a master shuffled without groups (it is copied for all).
void ReadShuffleOptions(const VerbParser& parser, bool master, const QString& notCreated,
                        model::ExamDefinition& definition);

// ", Fragen und Antworten gemischt" or ", in 2 Gruppen (A, B), Fragen gemischt";
// empty when not shuffled.
QString ShuffleSummary(const model::ExamDefinition& definition);

} // namespace boegen::cli
