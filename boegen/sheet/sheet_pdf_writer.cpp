#include "sheet_pdf_writer.h"

#include "files/file_error.h"
#include "output/output_file.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace boegen::sheet {

namespace {

constexpr int kPdfResolution = 1200;

common::FileError CannotWrite(const QString& path, const QString& reason)
{
    return common::FileError(QStringLiteral("Die PDF-Datei „%1“ kann nicht geschrieben werden: %2")
                                 .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QString SheetPdfCreator()
{
    return QStringLiteral("Bögen");
}

bool WriteSheetPdf(const model::ExamDefinition& definition, const QString& path, const SheetProgress& progress,
                   model::SheetKind kind, const std::vector<QString>& printedNames)
{
    output::OutputFile file(path);
    SheetOutcome outcome = SheetOutcome::Finished;
    {
        QPdfWriter writer(&file.Device());
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(definition.title);
        writer.setCreator(SheetPdfCreator());
        QPainter painter;
        if (!painter.begin(&writer))
            throw CannotWrite(path, QStringLiteral("Die Datei lässt sich nicht beginnen."));
        outcome = PaintAllSheets(painter, writer, definition, progress, kind, printedNames);
        if (!painter.end() && outcome == SheetOutcome::Finished)
            throw CannotWrite(path, QStringLiteral("Die Datei lässt sich nicht abschließen."));
    }
    if (outcome == SheetOutcome::Cancelled) {
        file.Cancel();
        return false;
    }
    if (outcome == SheetOutcome::PageRefused)
        throw CannotWrite(path, QStringLiteral("Eine neue Seite lässt sich nicht anlegen."));
    // Throws with the reason (a full disk …) and keeps an older file.
    file.Commit();
    return true;
}

} // namespace boegen::sheet
