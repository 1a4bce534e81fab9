#pragma once
// Every box decision of the read pages as a CSV table: copy, page,
// question, option, decision, darkness and who decided.

#include "csv_table.h"

#include "store/exam_file.h"

#include <vector>

namespace boegen::exporting {

std::vector<CsvRow> MarksTable(const std::vector<store::StoredPage>& pages);

} // namespace boegen::exporting
