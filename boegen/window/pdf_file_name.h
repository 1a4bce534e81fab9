#pragma once
// The file name the save dialog suggests for a sheet.

#include <QString>

namespace boegen::window {

// The title with characters that file systems refuse replaced by '_',
// followed by ".pdf"; "Antwortbogen.pdf" for a title that leaves nothing.
QString SuggestedPdfFileName(const QString& title);

} // namespace boegen::window
