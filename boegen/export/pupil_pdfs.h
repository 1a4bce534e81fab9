#pragma once
// One PDF per pupil to hand back: their corrected sheet with points and
// grade, as on the report's pupil pages, in a file named by the pupil.

#include "report_pdf.h"

#include "evaluation/class_results.h"

#include <QString>
#include <QStringList>

namespace boegen::exporting {

// "Müller, Jürgen.pdf"; without a name "Nr. 0864 (Bogen 3).pdf" or
// "Bogen 3.pdf"; a name two pupils share gets " (Bogen N)".
QStringList PupilPdfFileNames(const evaluation::ClassResults& results);

struct PupilPdfsWritten {
    QStringList files;    // paths written, in the order of the class
    bool finished = true; // false: progress asked to stop; the files before stay
};

// Into folder (made when missing); each file is written whole or not at
// all. Throws common::FileError naming the file or folder at fault.
PupilPdfsWritten WritePupilPdfs(const evaluation::ClassResults& results, const QString& folder,
                                const ReportProgress& progress = {});

} // namespace boegen::exporting
