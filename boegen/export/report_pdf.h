#pragma once
// The results as an A4 PDF report: the class table, a chart of the scores
// with what pure guessing would give and the grade minimums, the grade
// chances, the item table, and on request one page per student with their
// marked sheet. Needs a QGuiApplication (fonts).

#include "evaluation/class_results.h"

#include <QString>

#include <functional>

namespace boegen::exporting {

// Called after each student page with the pages done and the total; false stops.
using ReportProgress = std::function<bool(int done, int total)>;

// Writes the whole file or nothing: an older file of that name stays until
// the new one is complete. Returns false when progress asked to stop.
// Throws common::FileError naming the file when it cannot be written.
bool WriteReportPdf(const evaluation::ClassResults& results, const QString& path, bool studentPages,
                    const ReportProgress& progress = {});

} // namespace boegen::exporting
