#include "printed_sheets.h"

#include <poppler-qt6.h>

#include <memory>

namespace boegen::intake {

std::optional<output::WrittenPdf> WrittenByThisProgram(const QString& path)
{
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return std::nullopt;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return std::nullopt;
    return output::WrittenPdfOf(document->info(QStringLiteral("Creator")));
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

QString ResultsPdfReason()
{
    return QStringLiteral("Das ist eine Auswertung, kein Scan: Diese PDF-Datei hat das Programm selbst aus schon "
                          "gelesenen Bögen geschrieben (der Bericht oder das PDF eines Schülers zum Zurückgeben). "
                          "Nichts gespeichert; bitte die Scans der ausgefüllten Bögen wählen.");
}

} // namespace boegen::intake
