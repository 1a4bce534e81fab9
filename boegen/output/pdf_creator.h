#pragma once
// Which of this program's PDFs a file is, by the creator it carries: the
// sheets to print, or the results (the report, the pupils' PDFs to hand
// back). Picked as scans by mistake, neither must become pupils' pages.

#include <QString>

#include <optional>

namespace boegen::output {

enum class WrittenPdf {
    Sheets,  // answer sheets, masters, question papers
    Results, // the report and the pupils' PDFs: sheets redrawn in the colours of the grading
};

// The creator written into such a PDF.
QString PdfCreator(WrittenPdf kind);

// The kind of a PDF with this creator; none for any other program's.
std::optional<WrittenPdf> WrittenPdfOf(const QString& creator);

} // namespace boegen::output
