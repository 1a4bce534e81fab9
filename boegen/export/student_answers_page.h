#pragma once
// The pages after a student's sheet when the test holds its questions'
// texts: each question in words with what the student ticked, the right
// answer and the points.

#include "evaluation/class_results.h"
#include "report_canvas.h"

namespace boegen::exporting {

// Starts on the canvas's current (fresh) page and goes on over as many as
// the questions need.
void PaintStudentAnswers(ReportCanvas& canvas, const evaluation::ClassResults& results,
                         const evaluation::StudentRow& student);

} // namespace boegen::exporting
