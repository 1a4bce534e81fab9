#include "sheet_output.h"

#include "sheet_geometry.h"
#include "sheet_page_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace boegen::sheet {

int TotalSheetPages(const model::ExamDefinition& definition, model::SheetKind kind)
{
    const SheetGeometry geometry(definition, model::PrintedLayout(kind));
    return (kind == model::SheetKind::Master ? 1 : definition.copies) * geometry.PageCount();
}

QString MasterProblem(const model::ExamDefinition& definition)
{
    const SheetGeometry geometry(definition, model::PrintedLayout(model::SheetKind::Master));
    if (geometry.PageCount() > 1 && definition.idDigits == 0)
        return QStringLiteral("Die Kopiervorlage hat %1 Seiten; damit die Seiten einer Person zusammenfinden, "
                              "braucht sie die Schülernummer zum Ankreuzen (Stellen der Schülernummer: mindestens 1).")
            .arg(geometry.PageCount());
    return {};
}

SheetOutcome PaintAllSheets(QPainter& painter, QPagedPaintDevice& device, const model::ExamDefinition& definition,
                            const SheetProgress& progress, model::SheetKind kind,
                            const std::vector<QString>& printedNames)
{
    const model::SheetLayout layout = model::PrintedLayout(kind);
    const int pages = SheetGeometry(definition, layout).PageCount();
    const int total = TotalSheetPages(definition, kind);
    const bool master = kind == model::SheetKind::Master;
    const int firstCopy = master ? model::kMasterCopy : 1;
    const int lastCopy = master ? model::kMasterCopy : definition.copies;
    int done = 0;
    for (int copy = firstCopy; copy <= lastCopy; ++copy) {
        for (int page = 1; page <= pages; ++page) {
            if (done > 0 && !device.newPage())
                return SheetOutcome::PageRefused;
            UseMillimetres(painter);
            const auto index = static_cast<std::size_t>(copy - 1);
            const QString name = !master && index < printedNames.size() ? printedNames[index] : QString();
            PaintSheetPage(painter, definition, copy, page, layout, name);
            ++done;
            if (progress && !progress(done, total))
                return SheetOutcome::Cancelled;
        }
    }
    return SheetOutcome::Finished;
}

} // namespace boegen::sheet
