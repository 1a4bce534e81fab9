#pragma once
// Writes answer sheets into an A4 PDF file.

#include "answer_sheet_settings.h"

#include <QString>

namespace boegen {

// Writes all copies to path. The file is replaced only once it is complete;
// throws CannotCreateFile when it cannot be written, leaving an older file
// of that name as it was.
void WriteAnswerSheetPdf(const AnswerSheetSettings& settings, const QString& path);

} // namespace boegen
