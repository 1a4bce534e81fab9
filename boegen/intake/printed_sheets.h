#pragma once
// The sheets' own PDF picked instead of the scans: this program wrote it
// (its creator says so), and a page of it is drawn, not scanned, with no box
// marked but the printed ones. Such pages are refused, so that the printed
// sheets never become a class of empty pages.

#include "model/read_page.h"

#include <QString>

namespace boegen::intake {

// Whether path is a PDF written by the sheet writer of this program.
bool WrittenAsSheets(const QString& path);

// Whether a page read from such a file is one of the printed sheets.
bool IsPrintedSheet(const model::ReadPage& page);

// The refusal of such a page, German.
QString PrintedSheetReason();

} // namespace boegen::intake
