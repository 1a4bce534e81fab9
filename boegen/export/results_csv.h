#pragma once
// The graded class as a CSV table for spreadsheets: copy, student number,
// name, points, grade, chance of a pure guesser in per cent, then each
// question's points (empty while a doubtful box waits for the teacher).

#include "evaluation/class_results.h"
#include "csv_table.h"

#include <vector>

namespace boegen::exporting {

std::vector<CsvRow> ResultsTable(const evaluation::ClassResults& results);

} // namespace boegen::exporting
