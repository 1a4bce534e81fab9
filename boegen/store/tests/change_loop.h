#pragma once
// What the change loop writes in round n, so that the test can tell whether
// a file holds one whole round: every field of a round derives from n.

#include "model/read_page.h"
#include "model/exam_definition.h"

namespace boegen::store::testing {

inline constexpr int kLoopCopies = 20;

model::ExamDefinition LoopDefinition(const model::ExamDefinition& base, int round);
int LoopCopyOf(int round);
model::ReadPage LoopPage(const model::ExamDefinition& base, int round);
QString LoopName(int round);

} // namespace boegen::store::testing
