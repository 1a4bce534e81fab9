#pragma once
// Scans of the test's own sheets as a scanner returns them, for the window
// tests that read them: boxes filled in by pen, the page turned a little.

#include "model/exam_definition.h"

#include <QString>

#include <utility>
#include <vector>

namespace boegen::window::testing {

// Page 1 of copy with the (question, option) boxes filled (read as taken
// back) and the student number's digits crossed, saved as a PNG at path;
// returns path.
QString MakeScan(const QString& path, const model::ExamDefinition& definition, int copy,
                 const std::vector<std::pair<int, int>>& marks, const QString& studentNumber = {});

} // namespace boegen::window::testing
