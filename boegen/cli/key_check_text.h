#pragma once
// The key against patterns that need no knowledge, as text for "info" and
// "grade": the score of each constant letter, blank and all, the warnings
// and, with one right answer, the balanced count of each letter.

#include "grading/key_check.h"

#include <QString>

namespace boegen::cli {

QString KeyCheckText(const grading::KeyPatterns& check);

} // namespace boegen::cli
