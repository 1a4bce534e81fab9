#pragma once
// This program's own PDFs picked instead of the scans. The sheets' PDF: a
// page of it is drawn, not scanned, with no box marked but the printed
// ones, and is refused, so that the printed sheets never become a class of
// empty pages. The results (the report, the pupils' PDFs): their sheets are
// redrawn from pages already read, so such a file is refused whole.

#include "model/read_page.h"

#include "output/pdf_creator.h"
#include "reading/scan_files.h"

#include <QString>

#include <optional>

namespace boegen::intake {

// Which of this program's PDFs the scan file is; none for a scanner's.
std::optional<output::WrittenPdf> WrittenByThisProgram(const reading::ScanFile& file);

// Whether a page read from the sheets' PDF is one of the printed sheets.
bool IsPrintedSheet(const model::ReadPage& page);

// The refusals of such a page and of such a file, German.
QString PrintedSheetReason();
QString ResultsPdfReason();

} // namespace boegen::intake
