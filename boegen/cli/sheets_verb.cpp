// boegen sheets FILE --pdf OUT.pdf

#include "exit_codes.h"
#include "terminal_progress.h"
#include "verb_parser.h"
#include "verbs.h"

#include "sheet/sheet_output.h"
#include "sheet/sheet_pdf_writer.h"
#include "store/exam_file.h"

namespace boegen::cli {

int RunSheets(const QStringList& arguments, VerbContext& context)
{
    VerbParser parser(QStringLiteral("sheets"), QStringLiteral("sheets DATEI --pdf AUSGABE.pdf"),
                      QStringLiteral("Schreibt die Bögen aller Exemplare zum Drucken in eine PDF-Datei (A4)."));
    parser.AddArgument(QStringLiteral("DATEI"), QStringLiteral("die Testdatei"));
    parser.AddOption(QStringLiteral("pdf"), QStringLiteral("AUSGABE.pdf"),
                     QStringLiteral("die PDF-Datei, die entsteht"));
    parser.Parse(arguments);
    if (parser.HelpRequested()) {
        context.out << parser.HelpText();
        return kExitDone;
    }
    const QString path = parser.RequirePositionals(1, false).first();
    const QString pdfPath = parser.RequiredValue(QStringLiteral("pdf"));
    const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
    const model::ExamDefinition definition = file.Definition();

    TerminalProgress progress(context.err, context.showProgress, QStringLiteral("Seiten"));
    const bool finished = sheet::WriteSheetPdf(definition, pdfPath, [&](int done, int total) {
        progress.Show(done, total);
        return !context.cancelRequested();
    });
    progress.Finish();
    if (!finished) {
        context.err << QStringLiteral("boegen sheets: Abgebrochen; „%1“ wurde nicht geschrieben.\n").arg(pdfPath);
        return kExitBadInput;
    }
    context.out << QStringLiteral("„%1“ geschrieben: %2 Exemplare, %3 Seiten.\n")
                       .arg(pdfPath)
                       .arg(definition.copies)
                       .arg(sheet::TotalSheetPages(definition));
    return kExitDone;
}

} // namespace boegen::cli
