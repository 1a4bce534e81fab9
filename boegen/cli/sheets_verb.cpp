// boegen sheets FILE --pdf OUT.pdf [--master | --numbered] [--names | --no-names]

#include "exit_codes.h"
#include "terminal_progress.h"
#include "usage_error.h"
#include "verb_parser.h"
#include "verbs.h"

#include "model/class_list_rules.h"
#include "sheet/sheet_output.h"
#include "sheet/sheet_pdf_writer.h"
#include "store/exam_file.h"

namespace boegen::cli {

int RunSheets(const QStringList& arguments, VerbContext& context)
{
    VerbParser parser(QStringLiteral("sheets"),
                      QStringLiteral("sheets DATEI --pdf AUSGABE.pdf [--master | --numbered] [--names | --no-names]"),
                      QStringLiteral("Schreibt die Bögen zum Drucken in eine PDF-Datei (A4): die nummerierten "
                                     "Exemplare oder, bei einem Test als Kopiervorlage, eine Vorlage je Seite."));
    parser.AddArgument(QStringLiteral("DATEI"), QStringLiteral("die Testdatei"));
    parser.AddOption(QStringLiteral("pdf"), QStringLiteral("AUSGABE.pdf"),
                     QStringLiteral("die PDF-Datei, die entsteht"));
    parser.AddOption(QStringLiteral("master"), QString(),
                     QStringLiteral("die Kopiervorlage schreiben, auch wenn der Test nummerierte Exemplare hat"));
    parser.AddOption(QStringLiteral("numbered"), QString(),
                     QStringLiteral("die nummerierten Exemplare schreiben, auch bei einem Test als Kopiervorlage"));
    parser.AddOption(QStringLiteral("names"), QString(),
                     QStringLiteral("Namen aufdrucken: Exemplar n trägt den n-ten Namen der Klassenliste, und die "
                                    "Testdatei merkt sich, wer welches Exemplar hat (die Vorgabe, wenn im Fenster "
                                    "„Namen aufdrucken“ gewählt ist)"));
    parser.AddOption(QStringLiteral("no-names"), QString(), QStringLiteral("keine Namen aufdrucken"));
    parser.Parse(arguments);
    if (parser.HelpRequested()) {
        context.out << parser.HelpText();
        return kExitDone;
    }
    const QString path = parser.RequirePositionals(1, false).first();
    const QString pdfPath = parser.RequiredValue(QStringLiteral("pdf"));
    const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
    const model::ExamDefinition definition = file.Definition();
    if (parser.IsSet(QStringLiteral("master")) && parser.IsSet(QStringLiteral("numbered")))
        throw UsageError(QStringLiteral("boegen sheets: Bitte nur eines von --master und --numbered angeben."));
    model::SheetKind kind = file.KindOfSheets();
    if (parser.IsSet(QStringLiteral("master")))
        kind = model::SheetKind::Master;
    if (parser.IsSet(QStringLiteral("numbered")))
        kind = model::SheetKind::NumberedCopies;
    if (parser.IsSet(QStringLiteral("names")) && parser.IsSet(QStringLiteral("no-names")))
        throw UsageError(QStringLiteral("boegen sheets: Bitte nur eines von --names und --no-names angeben."));
    const bool names = kind == model::SheetKind::NumberedCopies && !parser.IsSet(QStringLiteral("no-names"))
        && (parser.IsSet(QStringLiteral("names")) || file.PrintsNames());
    if (parser.IsSet(QStringLiteral("names")) && kind == model::SheetKind::Master)
        throw UsageError(QStringLiteral("boegen sheets: Eine Kopiervorlage wird für alle kopiert und trägt keine "
                                        "Namen; --names gilt nur für nummerierte Exemplare."));
    if (names && definition.classList.empty())
        throw UsageError(QStringLiteral("boegen sheets: Die Klassenliste ist leer; es gibt keine Namen zum "
                                        "Aufdrucken (boegen classlist %1 --import LISTE.csv).")
                             .arg(path));
    const std::vector<model::Student> printed =
        names ? model::NamesOnCopies(definition) : std::vector<model::Student>{};
    std::vector<QString> printedTexts;
    for (const model::Student& student : printed)
        printedTexts.push_back(student.name);
    if (const QString problem = sheet::MasterProblem(definition);
        kind == model::SheetKind::Master && !problem.isEmpty())
        throw UsageError(QStringLiteral("boegen sheets: „%1“ wurde nicht geschrieben. %2").arg(pdfPath, problem));

    TerminalProgress progress(context.err, context.showProgress, QStringLiteral("Seiten"));
    const bool finished = sheet::WriteSheetPdf(
        definition, pdfPath,
        [&](int done, int total) {
            progress.Show(done, total);
            return !context.cancelRequested();
        },
        kind, printedTexts);
    progress.Finish();
    if (!finished) {
        context.err << QStringLiteral("boegen sheets: Abgebrochen; „%1“ wurde nicht geschrieben.\n").arg(pdfPath);
        return kExitBadInput;
    }
    const int pages = sheet::TotalSheetPages(definition, kind);
    const QString pageCount = pages == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(pages);
    if (kind == model::SheetKind::Master)
        context.out << QStringLiteral("„%1“ geschrieben: Kopiervorlage, %2.\n").arg(pdfPath, pageCount);
    else
        context.out << QStringLiteral("„%1“ geschrieben: %2 Exemplare, %3.\n")
                           .arg(pdfPath)
                           .arg(definition.copies)
                           .arg(pageCount);
    if (!printed.empty())
        context.out << QStringLiteral("Namen aufgedruckt: %1 von %2 der Klassenliste.\n")
                           .arg(printed.size())
                           .arg(definition.classList.size());
    // Noted in the test file, so that the window asks before the layout of
    // printed sheets changes; a write-protected file simply lacks the note.
    try {
        store::ExamFile writable = store::ExamFile::Open(path);
        writable.RecordSheetsWritten(kind);
        if (!printed.empty())
            writable.RecordPrintedNames(printed);
    } catch (const common::FileError&) {
        context.err << QStringLiteral("Hinweis: Die Testdatei „%1“ ist schreibgeschützt; dass die Bögen "
                                      "geschrieben wurden, ist darin nicht vermerkt.\n")
                           .arg(path);
    }
    return kExitDone;
}

} // namespace boegen::cli
