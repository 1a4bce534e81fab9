#include "sheet_output.h"

#include "sheet_geometry.h"
#include "sheet_page_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace boegen::sheet {

int TotalSheetPages(const model::ExamDefinition& definition)
{
    const SheetGeometry geometry(definition.questionCount, definition.optionCount, definition.idDigits);
    return definition.copies * geometry.PageCount();
}

SheetOutcome PaintAllSheets(QPainter& painter, QPagedPaintDevice& device, const model::ExamDefinition& definition,
                            const SheetProgress& progress)
{
    const int pages = SheetGeometry(definition.questionCount, definition.optionCount, definition.idDigits).PageCount();
    const int total = definition.copies * pages;
    int done = 0;
    for (int copy = 1; copy <= definition.copies; ++copy) {
        for (int page = 1; page <= pages; ++page) {
            if (done > 0 && !device.newPage())
                return SheetOutcome::PageRefused;
            UseMillimetres(painter);
            PaintSheetPage(painter, definition, copy, page);
            ++done;
            if (progress && !progress(done, total))
                return SheetOutcome::Cancelled;
        }
    }
    return SheetOutcome::Finished;
}

} // namespace boegen::sheet
