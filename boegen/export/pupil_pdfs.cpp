/*
 * Writes one PDF per student into a folder, with the graded sheet first and the answers with their
 * question texts after it. The file names are settled for the whole class before the first file is
 * written, because a name depends on whether another student shares it. Each file is then painted,
 * committed and reported to the caller, who can stop the run between two students.
 */
#include "pupil_pdfs.h"

#include "student_answers_page.h"

#include "report_canvas.h"
#include "student_sheet_page.h"

#include "files/file_error.h"
#include "output/output_file.h"
#include "output/pdf_creator.h"
#include "output/safe_file_name.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>

#include <map>

namespace boegen::exporting {

namespace {

constexpr int kPupilDpi = 300;

// Without a usable name the number and copy stand in, as "Nr. 0864 (Bogen 3)". That text is
// cleaned as well, since a number may hold "?".
QString BaseNameOf(const evaluation::StudentRow& student)
{
    const QString fallback = student.studentNumber.isEmpty()
        ? QStringLiteral("Bogen %1").arg(student.copy)
        : QStringLiteral("Nr. %1 (Bogen %2)").arg(student.studentNumber).arg(student.copy);
    return output::SafeFileName(student.name, output::SafeFileName(fallback, QStringLiteral("Bogen")));
}

} // namespace

// Counts all names first, so both of two equal names get their copy number: "Anna (Bogen 3).pdf"
// and "Anna (Bogen 7).pdf". The list keeps the order of the students, and WritePupilPdfs relies on
// it to pair them by index.
QStringList PupilPdfFileNames(const evaluation::ClassResults& results)
{
    std::map<QString, int> uses;
    for (const evaluation::StudentRow& student : results.students)
        ++uses[BaseNameOf(student).toCaseFolded()];
    QStringList names;
    for (const evaluation::StudentRow& student : results.students) {
        QString base = BaseNameOf(student);
        // Never one file for two pupils, also where the file system ignores case.
        if (uses[base.toCaseFolded()] > 1)
            base += QStringLiteral(" (Bogen %1)").arg(student.copy);
        names << base + QStringLiteral(".pdf");
    }
    return names;
}

PupilPdfsWritten WritePupilPdfs(const evaluation::ClassResults& results, const QString& folder,
                                const ReportProgress& progress)
{
    if (!QDir().mkpath(folder))
        throw common::FileError(
            QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(QDir::toNativeSeparators(folder)));
    const QStringList names = PupilPdfFileNames(results);
    PupilPdfsWritten written;
    const int total = static_cast<int>(results.students.size());
    for (int i = 0; i < total; ++i) {
        const evaluation::StudentRow& student = results.students[static_cast<std::size_t>(i)];
        const QString path = QDir(folder).filePath(names[i]);
        output::OutputFile file(path);
        {
            // The writer holds the file's device, so this block ends its life before the commit.
            QPdfWriter writer(&file.Device());
            writer.setResolution(kPupilDpi);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            // Both texts go into one arg call, so a "%2" inside a title is not replaced.
            // chopped(4) takes off ".pdf".
            writer.setTitle(QStringLiteral("%1: %2").arg(results.definition.title,
                                                         student.name.isEmpty() ? names[i].chopped(4) : student.name));
            writer.setCreator(output::PdfCreator(output::WrittenPdf::Results));
            ReportCanvas canvas(writer);
            PaintStudentPage(canvas, results, student);
            if (results.HasQuestionTexts() && canvas.NewPage())
                PaintStudentAnswers(canvas, results, student);
            canvas.End();
        }
        file.Commit();
        written.files << path;
        // Asked after the commit, so a stop keeps this file and lists it. Stopping after the last
        // student still counts as finished.
        if (progress && !progress(i + 1, total)) {
            written.finished = i + 1 == total;
            break;
        }
    }
    return written;
}

} // namespace boegen::exporting
