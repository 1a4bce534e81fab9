#pragma once
// The graded class into files: the results as CSV for spreadsheets and the
// report as PDF, with progress when it holds a page per student.

#include "sheet_jobs.h"

#include "evaluation/class_results.h"

#include <QString>

#include <optional>

class QWidget;

namespace boegen::window {

// A failure shows the error box naming the file; false then.
bool WriteResultsCsvFile(QWidget* owner, const evaluation::ClassResults& results, const QString& path);
bool WriteResultsXlsxFile(QWidget* owner, const evaluation::ClassResults& results, const QString& path);

// A cancelled report leaves no file, and an older one of that name as it was.
JobOutcome WriteReportWithProgress(QWidget* owner, const evaluation::ClassResults& results, const QString& path,
                                   bool studentPages);

// Every pupil's PDF into folder; the number written, none when it failed
// (error box) or was cancelled (the files before stay).
std::optional<int> WritePupilPdfsWithProgress(QWidget* owner, const evaluation::ClassResults& results,
                                              const QString& folder);

// "<title> – Ergebnisse.csv", "<title> – Bericht.pdf": the title made safe for file systems.
QString SuggestedExportFileName(const QString& title, const QString& what, const QString& suffix);

} // namespace boegen::window
