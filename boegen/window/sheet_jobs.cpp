#include "sheet_jobs.h"

#include "job_progress_dialog.h"

#include "sheet/sheet_output.h"
#include "sheet/sheet_pdf_writer.h"

#include "desktop/message_boxes.h"
#include "files/file_error.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace boegen::window {

JobOutcome WriteSheetsWithProgress(QWidget* owner, const model::ExamDefinition& definition, const QString& path,
                                   model::SheetKind kind)
{
    JobProgressDialog progress(owner, QStringLiteral("Bögen werden als PDF gespeichert …"),
                               sheet::TotalSheetPages(definition, kind));
    try {
        return sheet::WriteSheetPdf(definition, path, progress.Callback(), kind) ? JobOutcome::Done
                                                                                 : JobOutcome::Cancelled;
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner, failure.Message());
        return JobOutcome::Failed;
    }
}

void PrepareSheetPrinter(QPrinter& printer, const model::ExamDefinition& definition)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(definition.title);
}

JobOutcome PrintSheetsWithProgress(QWidget* owner, const model::ExamDefinition& definition, QPrinter& printer,
                                   model::SheetKind kind)
{
    // The sheet has its own margins and corner marks; paint from the paper's corner.
    printer.setFullPage(true);
    JobProgressDialog progress(owner, QStringLiteral("Bögen werden gedruckt …"),
                               sheet::TotalSheetPages(definition, kind));
    QPainter painter;
    sheet::SheetOutcome outcome = sheet::SheetOutcome::PageRefused;
    if (painter.begin(&printer))
        outcome = sheet::PaintAllSheets(painter, printer, definition, progress.Callback(), kind);
    if (outcome == sheet::SheetOutcome::Cancelled) {
        printer.abort();
        painter.end();
        return JobOutcome::Cancelled;
    }
    const bool ended = !painter.isActive() || painter.end();
    if (outcome != sheet::SheetOutcome::Finished || !ended) {
        desktop::ShowErrorBox(
            owner,
            QStringLiteral("Drucken: Der Drucker „%1“ hat die Bögen nicht angenommen.")
                .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()));
        return JobOutcome::Failed;
    }
    return JobOutcome::Done;
}

} // namespace boegen::window
