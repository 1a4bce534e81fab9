// boegen classlist FILE [--import LISTE.csv]

#include "exit_codes.h"

#include "model/count_text.h"
#include "text_table.h"
#include "verb_parser.h"
#include "verbs.h"

#include "store/class_list_csv.h"
#include "store/exam_file.h"

#include <QDir>

namespace boegen::cli {

namespace {

// Numbers the students from 1 in list order; this number is the position in the list, not the
// student number in the last column. An empty list gives a sentence instead of a table with
// headings only.
QString ClassListText(const std::vector<model::Student>& students)
{
    if (students.empty())
        return QStringLiteral("Die Klassenliste ist leer.\n");
    TextTable table({QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Schülernummer")},
                    {true, false, false});
    for (std::size_t i = 0; i < students.size(); ++i)
        table.AddRow({QString::number(i + 1), students[i].name, students[i].number});
    return table.Text() + QStringLiteral("%1 Schüler.\n").arg(students.size());
}

} // namespace

// Without --import the list is only shown; with it the stored list is replaced as a whole, not
// merged. Errors are not caught here: a UsageError or FileError passes up to RunCommandLine, which
// prints it and returns kExitBadInput.
int RunClassList(const QStringList& arguments, VerbContext& context)
{
    VerbParser parser(QStringLiteral("classlist"), QStringLiteral("classlist DATEI [--import LISTE.csv]"),
                      QStringLiteral("Zeigt die Klassenliste der Testdatei oder ersetzt sie durch eine CSV-Datei mit "
                                     "Name und (wahlweise) Schülernummer je Zeile, getrennt durch „;“ oder „,“; eine "
                                     "erste Zeile mit Überschriften wird übersprungen."));
    parser.AddArgument(QStringLiteral("DATEI"), QStringLiteral("die Testdatei"));
    parser.AddOption(QStringLiteral("import"), QStringLiteral("LISTE.csv"),
                     QStringLiteral("die Klassenliste aus dieser Datei übernehmen (UTF-8 oder Windows-1252)"));
    parser.Parse(arguments);
    // Asked before the positional arguments are required, so that "classlist --help" works without
    // a file.
    if (parser.HelpRequested()) {
        context.out << parser.HelpText();
        return kExitDone;
    }
    const QString path = parser.RequirePositionals(1, false).first();
    if (!parser.IsSet(QStringLiteral("import"))) {
        // Showing the list needs no write access, so the file is opened read-only; only the import
        // below opens it in the default mode.
        const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
        context.out << ClassListText(file.Definition().classList);
        return kExitDone;
    }
    // The list is read whole before the test file is touched: a broken line changes nothing.
    const std::vector<model::Student> students = store::ReadClassListCsv(parser.Value(QStringLiteral("import")));
    store::ExamFile file = store::ExamFile::Open(path);
    file.SetClassList(students);
    // Reached only when SetClassList has not thrown, so "Gespeichert" is not printed for a failed
    // import.
    context.out << QStringLiteral("Gespeichert in „%1“ – Klassenliste mit %2 aus „%3“.\n")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(model::CountText(static_cast<long long>(students.size()), QStringLiteral("Schüler"),
                                             QStringLiteral("Schülern")))
                       .arg(QDir::toNativeSeparators(parser.Value(QStringLiteral("import"))));
    return kExitDone;
}

} // namespace boegen::cli
