#pragma once
// Writing all sheets into a PDF and printing them: long work with a
// progress dialog that can cancel it.

#include "model/exam_definition.h"
#include "model/question.h"
#include "model/sheet_kind.h"
#include "sheet/question_paper_output.h"

#include <QString>

#include <vector>

class QPrinter;
class QWidget;

namespace boegen::window {

enum class JobOutcome { Done, Cancelled, Failed };

// Writes every copy (or the master) into path; a cancelled job leaves no
// file. A failure shows the error box.
// printedNames[n - 1] stands on copy n ("Namen aufdrucken").
JobOutcome WriteSheetsWithProgress(QWidget* owner, const model::ExamDefinition& definition, const QString& path,
                                   model::SheetKind kind = model::SheetKind::NumberedCopies,
                                   const std::vector<QString>& printedNames = {});

// The question papers (with each copy's answer sheet after its question
// pages, as parts says) into path, as WriteSheetsWithProgress.
JobOutcome WriteQuestionPapersWithProgress(QWidget* owner, const model::ExamDefinition& definition,
                                           const std::vector<model::Question>& questions, sheet::PaperParts parts,
                                           const QString& path, model::SheetKind kind,
                                           const std::vector<QString>& printedNames);

// A4 and the title as the job's name, before the print dialog.
void PrepareSheetPrinter(QPrinter& printer, const model::ExamDefinition& definition);

// Prints every copy on the printer the dialog set up; a cancelled job is
// aborted at the printer.
JobOutcome PrintSheetsWithProgress(QWidget* owner, const model::ExamDefinition& definition, QPrinter& printer,
                                   model::SheetKind kind = model::SheetKind::NumberedCopies,
                                   const std::vector<QString>& printedNames = {});

} // namespace boegen::window
