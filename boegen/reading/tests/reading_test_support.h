#pragma once
// Shared by the reader's tests: small test definitions and odd files.

#include "model/read_page.h"
#include "model/exam_definition.h"
#include "scanmaker/filled_page.h"
#include "testing/process_memory.h"
#include "testing/test_files.h"

#include <QString>

#include <string>

namespace boegen::reading::testing {

// One page: 20 questions of 5 options and a 4-digit student number grid.
model::ExamDefinition OnePageDefinition();
// Two pages per copy, no student number grid.
model::ExamDefinition TwoPageDefinition();

// A PDF whose standard security handler refuses the empty password.
void WriteLockedPdf(const QString& path);
using testsupport::WriteBytes;

// A PDF of pageCount empty pages of side × side points, a few hundred bytes.
void WriteHugePagePdf(const QString& path, int pageCount, int side);

// The peak resident memory of this process since the last reset, in MB.
using testing_support::PeakMemoryMb;
using testing_support::ResetPeakMemory;

// Every box whose decision differs from what was drawn, as readable lines.
std::string WrongBoxes(const scanmaker::FilledPage& filled, const model::ReadPage& read);

} // namespace boegen::reading::testing
