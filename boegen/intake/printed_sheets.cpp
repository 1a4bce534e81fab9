/*
 * Recognises PDFs this program wrote by the creator entry of the PDF, tells an unfilled printed
 * sheet from a filled one by its marks, and words the two refusals in German.
 */
#include "printed_sheets.h"

#include "reading/pdf_structure.h"

namespace boegen::intake {

std::optional<output::WrittenPdf> WrittenByThisProgram(const reading::ScanFile& file)
{
    // The null test must stay before the creator is read below: a file without an opened PDF
    // counts as a scan.
    if (!file.path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || !file.pdf)
        return std::nullopt;
    return output::WrittenPdfOf(file.pdf->Creator());
}

bool IsPrintedSheet(const model::ReadPage& page)
{
    // A blank scan passes this test too, so the caller must first know that the file is the
    // sheets' PDF.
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
