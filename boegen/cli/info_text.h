#pragma once
// What a test file holds, as plain German text for "boegen info".

#include "store/exam_file.h"

#include <QString>

namespace boegen::cli {

QString InfoText(const store::ExamFile& file);

} // namespace boegen::cli
