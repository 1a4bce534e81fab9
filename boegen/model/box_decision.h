#pragma once
// What the reader (or the teacher) decided about one box of a scanned sheet.

#include <QString>

namespace boegen::model {

enum class BoxDecision {
    Empty,     // no mark
    Marked,    // a cross or a tick
    Withdrawn, // filled completely: counts as unmarked
    Doubtful,  // none of these clearly; waits for the teacher
};

enum class DecisionSource {
    Reader,  // measured from the scan
    Teacher, // set by hand in the review; kept when the scan is read again
};

// Stable names for files and the command line: "leer", "angekreuzt",
// "zurückgenommen", "unsicher".
QString DecisionName(BoxDecision decision);
bool DecisionFromName(const QString& name, BoxDecision& decision);

} // namespace boegen::model
