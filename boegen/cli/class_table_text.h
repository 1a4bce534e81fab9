#pragma once
// The graded class as text for "boegen grade": the scoring, the key check,
// one line per student, then how likely each grade is for the best guesser
// and what that chance means.

#include "evaluation/class_results.h"

#include <QString>

namespace boegen::cli {

QString ClassTableText(const evaluation::ClassResults& results);

} // namespace boegen::cli
