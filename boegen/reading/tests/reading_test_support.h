#pragma once
// Shared by the reader's tests: small test definitions and odd files.

#include "model/exam_definition.h"
#include "model/read_page.h"
#include "scanmaker/filled_page.h"
#include "testing/process_memory.h"
#include "testing/test_files.h"

#include <QImage>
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

// A PNG of 16 bits a channel (48-bit colour) written row by row, as fine
// scanners save it; each 8-bit value v becomes v · 257.
void WriteColourPng16(const QString& path, const QImage& image);

// Page 1 of copy with a cross in coloured ink (red, green, orange or
// violet) in the first count answer boxes, row by row: on a grey scan the
// orange ones are as pale as a light pencil.
scanmaker::FilledPage ColouredCrossesPage(const model::ExamDefinition& definition, int copy, int count);

// Every box whose decision differs from what was drawn, as readable lines.
std::string WrongBoxes(const scanmaker::FilledPage& filled, const model::ReadPage& read);

} // namespace boegen::reading::testing
