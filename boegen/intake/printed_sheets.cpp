#include "printed_sheets.h"

#include "sheet/sheet_pdf_writer.h"

#include <poppler-qt6.h>

#include <memory>

namespace boegen::intake {

bool WrittenAsSheets(const QString& path)
{
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return false;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    return document && !document->isLocked() && document->info(QStringLiteral("Creator")) == sheet::SheetPdfCreator();
}

bool IsPrintedSheet(const model::ReadPage& page)
{
    return !model::HasAnyMark(page);
}

QString PrintedSheetReason()
{
    return QStringLiteral("Das sind die gedruckten Bögen, keine Scans: Diese PDF-Datei hat das Programm selbst als "
                          "Bögen geschrieben, und auf der Seite ist kein einziges Kästchen angekreuzt. Nichts "
                          "gespeichert; bitte die Scans der ausgefüllten Bögen wählen.");
}

} // namespace boegen::intake
