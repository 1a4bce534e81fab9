#pragma once
// On screen the report's chart names its grade lines at their top: the
// report writes these names itself when it renders the chart into the PDF.

class QChart;

namespace boegen::review {

// Adds the name of every upright grade line at its top; grades that begin
// at the same score share one label.
void AddGradeLineLabels(QChart& chart);

} // namespace boegen::review
