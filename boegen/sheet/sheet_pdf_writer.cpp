#include "sheet_pdf_writer.h"

#include "files/file_error.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace boegen::sheet {

namespace {

constexpr int kPdfResolution = 1200;

common::FileError CannotWrite(const QString& path, const QString& reason)
{
    return common::FileError(QStringLiteral("Die PDF-Datei „%1“ kann nicht geschrieben werden: %2")
                                 .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

bool WriteSheetPdf(const model::ExamDefinition& definition, const QString& path, const SheetProgress& progress,
                   model::SheetKind kind)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw CannotWrite(path, QStringLiteral("Der Ordner fehlt oder ist schreibgeschützt."));
    SheetOutcome outcome = SheetOutcome::Finished;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(definition.title);
        writer.setCreator(QStringLiteral("Bögen"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw CannotWrite(path, QStringLiteral("Die Datei lässt sich nicht beginnen."));
        outcome = PaintAllSheets(painter, writer, definition, progress, kind);
        if (!painter.end() && outcome == SheetOutcome::Finished)
            throw CannotWrite(path, QStringLiteral("Die Datei lässt sich nicht abschließen."));
    }
    if (outcome == SheetOutcome::Cancelled) {
        file.cancelWriting();
        return false;
    }
    if (outcome == SheetOutcome::PageRefused)
        throw CannotWrite(path, QStringLiteral("Eine neue Seite lässt sich nicht anlegen."));
    if (!file.commit())
        throw CannotWrite(path, QStringLiteral("Der Datenträger ist voll oder die Datei ist gesperrt."));
    return true;
}

} // namespace boegen::sheet
