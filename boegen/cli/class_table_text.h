#pragma once
// The graded class as text for "boegen grade": one line per student, then
// how likely each grade is for a pure guesser.

#include "evaluation/class_results.h"

#include <QString>

namespace boegen::cli {

QString ClassTableText(const evaluation::ClassResults& results);

} // namespace boegen::cli
