/*
 * Maps each kind of PDF to its creator text and back; WrittenPdfOf compares with PdfCreator
 * itself, so a changed text applies to both directions.
 */
#include "pdf_creator.h"

namespace boegen::output {

QString PdfCreator(WrittenPdf kind)
{
    switch (kind) {
    case WrittenPdf::Sheets:
        return QStringLiteral("Bögen");
    case WrittenPdf::Results:
        return QStringLiteral("Bögen – Auswertung");
    }
    // Reached only with a value outside the enum.
    return {};
}

std::optional<WrittenPdf> WrittenPdfOf(const QString& creator)
{
    if (creator == PdfCreator(WrittenPdf::Sheets))
        return WrittenPdf::Sheets;
    // Reports written before carry the program's file name.
    if (creator == PdfCreator(WrittenPdf::Results) || creator == QLatin1String("boegen"))
        return WrittenPdf::Results;
    return std::nullopt;
}

} // namespace boegen::output
