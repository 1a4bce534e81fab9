#pragma once
// Writes all copies of a sheet into one A4 PDF file.

#include "question_paper_output.h"
#include "sheet_output.h"

#include "model/exam_definition.h"

#include <QString>

namespace boegen::sheet {

// Copies 1…N (or the master's pages), every page, into path. The file is replaced only once it is
// complete. Returns false when progress asked to stop; then nothing is
// written. Throws common::FileError with a German message naming the file
// when it cannot be written; an older file of that name stays as it was.
bool WriteSheetPdf(const model::ExamDefinition& definition, const QString& path, const SheetProgress& progress = {},
                   model::SheetKind kind = model::SheetKind::NumberedCopies,
                   const std::vector<QString>& printedNames = {});

// The question papers (alone or with each copy's answer sheet after its
// question pages) into path, as WriteSheetPdf writes the sheets.
bool WriteQuestionPaperPdf(const model::ExamDefinition& definition, const std::vector<model::Question>& questions,
                           PaperParts parts, const QString& path, const SheetProgress& progress = {},
                           model::SheetKind kind = model::SheetKind::NumberedCopies,
                           const std::vector<QString>& printedNames = {});

// The key of every copy or group (sheet/key_sheets.h) into path, likewise.
bool WriteKeySheetPdf(const model::ExamDefinition& definition, const QString& path, const SheetProgress& progress = {},
                      model::SheetKind kind = model::SheetKind::NumberedCopies);

} // namespace boegen::sheet
