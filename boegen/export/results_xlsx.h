#pragma once
// The graded class as a real spreadsheet (.xlsx, written by libxlsxwriter):
// a sheet "Klasse" and a sheet "Aufgaben" with typed cells, so that points
// are numbers, student numbers text with their leading zeros and chances
// per cent, whatever the spreadsheet's import settings.

#include "evaluation/class_results.h"

#include <QByteArray>
#include <QString>

namespace boegen::exporting {

// The file's bytes; throws common::FileError when the library fails.
QByteArray ResultsWorkbook(const evaluation::ClassResults& results);

// Writes the whole file or nothing; throws common::FileError naming the file.
void WriteResultsXlsx(const QString& path, const evaluation::ClassResults& results);

} // namespace boegen::exporting
