/*
 * Builds a PDF's suggested name, adding the ending after the title is cleaned.
 */
#include "pdf_file_name.h"

#include "output/safe_file_name.h"

namespace boegen::window {

QString SuggestedPdfFileName(const QString& title)
{
    return output::SafeFileName(title, QStringLiteral("Antwortbogen")) + QStringLiteral(".pdf");
}

} // namespace boegen::window
