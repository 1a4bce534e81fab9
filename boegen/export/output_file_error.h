#pragma once
// The German error for an output file that cannot be written, with the
// likely reason in words rather than the system's English one.

#include "files/file_error.h"

#include <QString>

namespace boegen::exporting {

common::FileError OutputFileError(const QString& path, const QString& systemReason);

} // namespace boegen::exporting
