#pragma once
// The one check every output runs before it writes (sheets, tables,
// reports, copies of the test file; window and command line alike), and
// the German reasons of a failed write.

#include "files/file_error.h"

#include <QString>

namespace boegen::output {

// Throws common::FileError naming the file unless path may receive an
// output: a new file in an existing, writable folder, or an existing
// regular file that is neither an open test file nor a scan being read (also
// not through a link or a hard link). A folder, a device such as /dev/full,
// a named pipe or a link to nowhere is refused.
void CheckOutputPath(const QString& path);

// "Die Datei „…“ kann nicht geschrieben werden. <reason>"
common::FileError OutputFileError(const QString& path, const QString& reason);

// The German reason for the error number of a failed write: a full disk,
// a file too large, a write-protected medium …
QString WriteFailureReason(int errorNumber);

} // namespace boegen::output
