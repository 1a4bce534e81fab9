#pragma once
// The graded class as a CSV table for spreadsheets (the columns of
// ClassTable): chances in per cent, a question's points empty while a
// doubtful box waits for the teacher, absent pupils of the class list last.

#include "csv_table.h"
#include "evaluation/class_results.h"
#include "results_tables.h"

#include <vector>

namespace boegen::exporting {

std::vector<CsvRow> CsvRows(const ResultTable& table);
std::vector<CsvRow> ResultsTable(const evaluation::ClassResults& results);

} // namespace boegen::exporting
