#include "question_paper_output.h"

#include "question_paper.h"
#include "sheet_geometry.h"
#include "sheet_page_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace boegen::sheet {

namespace {

int CopiesOf(const model::ExamDefinition& definition, model::SheetKind kind)
{
    return kind == model::SheetKind::Master ? 1 : definition.copies;
}

int AnswerSheetPages(const model::ExamDefinition& definition, model::SheetKind kind, PaperParts parts)
{
    return parts == PaperParts::QuestionsThenAnswerSheet
        ? SheetGeometry(definition, model::PrintedLayout(kind)).PageCount()
        : 0;
}

} // namespace

int TotalQuestionPaperPages(const model::ExamDefinition& definition, const std::vector<model::Question>& questions,
                            model::SheetKind kind, PaperParts parts)
{
    const QuestionPaper paper(definition, questions);
    return CopiesOf(definition, kind) * (paper.PageCount() + AnswerSheetPages(definition, kind, parts));
}

SheetOutcome PaintAllQuestionPapers(QPainter& painter, QPagedPaintDevice& device,
                                    const model::ExamDefinition& definition,
                                    const std::vector<model::Question>& questions, PaperParts parts,
                                    const SheetProgress& progress, model::SheetKind kind,
                                    const std::vector<QString>& printedNames)
{
    const QuestionPaper paper(definition, questions);
    const model::SheetLayout layout = model::PrintedLayout(kind);
    const int sheetPages = AnswerSheetPages(definition, kind, parts);
    const int total = CopiesOf(definition, kind) * (paper.PageCount() + sheetPages);
    const bool master = kind == model::SheetKind::Master;
    const int firstCopy = master ? model::kMasterCopy : 1;
    const int lastCopy = master ? model::kMasterCopy : definition.copies;
    int done = 0;
    const auto next = [&](const auto& paint) {
        if (done > 0 && !device.newPage())
            return SheetOutcome::PageRefused;
        UseMillimetres(painter);
        paint();
        ++done;
        if (progress && !progress(done, total))
            return SheetOutcome::Cancelled;
        return SheetOutcome::Finished;
    };
    for (int copy = firstCopy; copy <= lastCopy; ++copy) {
        const auto index = static_cast<std::size_t>(copy - 1);
        const QString name = !master && index < printedNames.size() ? printedNames[index] : QString();
        for (int page = 1; page <= paper.PageCount(); ++page)
            if (const SheetOutcome outcome = next([&] { paper.PaintPage(painter, copy, page, name); });
                outcome != SheetOutcome::Finished)
                return outcome;
        for (int page = 1; page <= sheetPages; ++page)
            if (const SheetOutcome outcome = next([&] { PaintSheetPage(painter, definition, copy, page, layout, name); });
                outcome != SheetOutcome::Finished)
                return outcome;
    }
    return SheetOutcome::Finished;
}

} // namespace boegen::sheet
