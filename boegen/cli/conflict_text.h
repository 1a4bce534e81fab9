#pragma once
// The second scans kept beside a stored page, as lines for the terminal.

#include "store/exam_file.h"

#include <QString>

namespace boegen::cli {

// "Nr. 3: Bogen 2, Seite 1 – gespeichert aus „a.pdf“, Seite 4; zweiter Scan
// aus „b.pdf“, Seite 2; anders angekreuzt: Frage 4, 7", one line per
// conflict; empty when there is none.
QString ConflictLines(const store::ExamFile& file);

// How to settle them, for the end of read's and resolve's output.
QString ConflictHint(int conflicts, const QString& examFilePath);

} // namespace boegen::cli
