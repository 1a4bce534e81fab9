#pragma once
// One report page for one student: their straightened sheet pages as read,
// with every right, wrong and missed box framed in its colour, and their
// points and grade above.

#include "evaluation/class_results.h"
#include "report_canvas.h"

namespace boegen::exporting {

// How a box of a student's sheet compares with the key.
enum class BoxVerdict {
    None,     // not marked and not right: nothing to show
    Right,    // marked and right
    Wrong,    // marked but not right
    Missed,   // right but not marked
    Doubtful, // still waits for the teacher
};

BoxVerdict VerdictOf(model::BoxDecision decision, bool rightOption);

// Draws on the canvas's current (fresh) page.
void PaintStudentPage(ReportCanvas& canvas, const evaluation::ClassResults& results, const evaluation::StudentRow& student);

} // namespace boegen::exporting
