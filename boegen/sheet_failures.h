#pragma once
// Failures of writing or printing sheets; they reach the error box.

#include "core/faults.h"

#include <QString>

namespace boegen {

// "Cannot create file %s": the PDF file could not be written.
class CannotCreateFile : public numeric::Failure {
public:
    explicit CannotCreateFile(const QString& path)
        : numeric::Failure("Cannot create file " + path.toStdString())
    {
    }
};

// "Printing failed": the printer refused the job or a page.
class PrintingFailed : public numeric::Failure {
public:
    PrintingFailed() : numeric::Failure("Printing failed") {}
};

} // namespace boegen
