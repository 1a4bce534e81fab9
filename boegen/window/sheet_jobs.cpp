#include "sheet_jobs.h"

#include "sheet/sheet_output.h"
#include "sheet/sheet_pdf_writer.h"

#include "desktop/message_boxes.h"
#include "files/file_error.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace boegen::window {

namespace {

// Shows itself only for work that takes longer than a moment.
class SheetProgressDialog {
public:
    SheetProgressDialog(QWidget* owner, const QString& label, int pages)
        : dialog_(label, QStringLiteral("Abbrechen"), 0, pages, owner)
    {
        dialog_.setObjectName(QStringLiteral("Fortschritt"));
        dialog_.setWindowTitle(QStringLiteral("Bögen"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
    }

    sheet::SheetProgress Callback()
    {
        return [this](int done, int total) {
            dialog_.setLabelText(QStringLiteral("Seite %1 von %2 …").arg(done).arg(total));
            dialog_.setValue(done);
            return !dialog_.wasCanceled();
        };
    }

private:
    QProgressDialog dialog_;
};

} // namespace

JobOutcome WriteSheetsWithProgress(QWidget* owner, const model::TestDefinition& definition, const QString& path)
{
    SheetProgressDialog progress(owner, QStringLiteral("Bögen werden als PDF gespeichert …"),
                                 sheet::TotalSheetPages(definition));
    try {
        return sheet::WriteSheetPdf(definition, path, progress.Callback()) ? JobOutcome::Done : JobOutcome::Cancelled;
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner, failure.Message());
        return JobOutcome::Failed;
    }
}

void PrepareSheetPrinter(QPrinter& printer, const model::TestDefinition& definition)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(definition.title);
}

JobOutcome PrintSheetsWithProgress(QWidget* owner, const model::TestDefinition& definition, QPrinter& printer)
{
    // The sheet has its own margins and corner marks; paint from the paper's corner.
    printer.setFullPage(true);
    SheetProgressDialog progress(owner, QStringLiteral("Bögen werden gedruckt …"), sheet::TotalSheetPages(definition));
    QPainter painter;
    sheet::SheetOutcome outcome = sheet::SheetOutcome::PageRefused;
    if (painter.begin(&printer))
        outcome = sheet::PaintAllSheets(painter, printer, definition, progress.Callback());
    if (outcome == sheet::SheetOutcome::Cancelled) {
        printer.abort();
        painter.end();
        return JobOutcome::Cancelled;
    }
    const bool ended = !painter.isActive() || painter.end();
    if (outcome != sheet::SheetOutcome::Finished || !ended) {
        desktop::ShowErrorBox(owner, QStringLiteral("Drucken: Der Drucker „%1“ hat die Bögen nicht angenommen.")
                                         .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                              : printer.printerName()));
        return JobOutcome::Failed;
    }
    return JobOutcome::Done;
}

} // namespace boegen::window
