#pragma once
// A small class graded by the real grading, for tests of what reads the
// class's results: ten questions (or as many as asked) A…D with the key "B"
// everywhere.

#include "evaluation/class_results.h"

#include <vector>

namespace boegen::testsupport {

// Student i marks B in the first rights[i] questions and A elsewhere; each
// copy has one read page with the rendered sheet and its decided boxes. The
// questions have no texts.
evaluation::ClassResults GradedClass(const std::vector<int>& rights, int questions = 10);

} // namespace boegen::testsupport
