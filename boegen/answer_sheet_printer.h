#pragma once
// Prints answer sheets.

#include "answer_sheet_settings.h"

class QPrinter;

namespace boegen {

// Before the print dialog: A4 and the title as the job's name.
void PrepareSheetPrinter(QPrinter& printer, const AnswerSheetSettings& settings);

// Prints all copies on the printer the dialog set up; the sheet is placed on
// the whole paper. Throws PrintingFailed when the printer refuses.
void PrintAnswerSheets(const AnswerSheetSettings& settings, QPrinter& printer);

} // namespace boegen
