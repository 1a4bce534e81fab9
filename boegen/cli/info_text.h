#pragma once
// What a test file holds, as plain German text for "boegen info".

#include "store/test_file.h"

#include <QString>

namespace boegen::cli {

QString InfoText(const store::TestFile& file);

} // namespace boegen::cli
