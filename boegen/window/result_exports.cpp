#include "result_exports.h"

#include "job_progress_dialog.h"
#include "pdf_file_name.h"

#include "export/report_pdf.h"
#include "export/results_csv.h"

#include "desktop/message_boxes.h"
#include "files/file_error.h"

#include <QFileInfo>

#include <optional>

namespace boegen::window {

bool WriteResultsCsvFile(QWidget* owner, const evaluation::ClassResults& results, const QString& path)
{
    try {
        exporting::WriteCsvFile(path, exporting::ResultsTable(results));
        return true;
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner, failure.Message());
        return false;
    }
}

JobOutcome WriteReportWithProgress(QWidget* owner, const evaluation::ClassResults& results, const QString& path,
                                   bool studentPages)
{
    const int students = static_cast<int>(results.students.size());
    // Without student pages the report is a few pages written at once.
    std::optional<JobProgressDialog> progress;
    if (studentPages)
        progress.emplace(owner, QStringLiteral("Bericht wird als PDF gespeichert …"), students);
    try {
        const bool done = exporting::WriteReportPdf(results, path, studentPages,
                                                    progress ? progress->Callback() : exporting::ReportProgress());
        return done ? JobOutcome::Done : JobOutcome::Cancelled;
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner, failure.Message());
        return JobOutcome::Failed;
    }
}

QString SuggestedExportFileName(const QString& title, const QString& what, const QString& suffix)
{
    const QString safe = QFileInfo(SuggestedPdfFileName(title + QStringLiteral(" – ") + what)).completeBaseName();
    return safe + u'.' + suffix;
}

} // namespace boegen::window
