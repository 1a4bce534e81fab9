#pragma once
// Failures of writing or printing sheets; they reach the error box.

#include "files/file_error.h"

#include <QString>

namespace boegen {

// "Cannot create file %s": the PDF file could not be written.
class CannotCreateFile : public common::FileError {
public:
    explicit CannotCreateFile(const QString& path) : common::FileError(QStringLiteral("Cannot create file ") + path) {}
};

// "Printing failed": the printer refused the job or a page.
class PrintingFailed : public common::FileError {
public:
    PrintingFailed() : common::FileError(QStringLiteral("Printing failed")) {}
};

} // namespace boegen
