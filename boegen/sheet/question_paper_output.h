#pragma once
// The question papers of every copy onto a paged device, alone or each
// copy's question pages followed by its answer sheet (ready to hand out
// from the printer's stack).

#include "sheet_output.h"

#include "model/exam_definition.h"
#include "model/question.h"
#include "model/sheet_kind.h"

#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace boegen::sheet {

enum class PaperParts {
    QuestionsOnly,
    QuestionsThenAnswerSheet, // each copy's question pages, then its answer sheet
};

// Pages of all copies (or of the master) with these parts.
int TotalQuestionPaperPages(const model::ExamDefinition& definition, const std::vector<model::Question>& questions,
                            model::SheetKind kind, PaperParts parts);

// As PaintAllSheets: copies 1…N (or the master), the painter active on the
// device and set to millimetres for each page; questions one per question
// of the definition; printedNames[n - 1] on every page of copy n.
SheetOutcome PaintAllQuestionPapers(QPainter& painter, QPagedPaintDevice& device,
                                    const model::ExamDefinition& definition,
                                    const std::vector<model::Question>& questions, PaperParts parts,
                                    const SheetProgress& progress = {},
                                    model::SheetKind kind = model::SheetKind::NumberedCopies,
                                    const std::vector<QString>& printedNames = {});

} // namespace boegen::sheet
