// boegen remove FILE --copy N

#include "exit_codes.h"
#include "shell_word.h"
#include "usage_error.h"
#include "verb_parser.h"
#include "verbs.h"

#include "store/exam_file.h"

#include <QDir>

namespace boegen::cli {

// Removes one sheet and then tells the user how to get it back. All argument checks come before
// the file is opened, so a wrong call never touches it.
int RunRemove(const QStringList& arguments, VerbContext& context)
{
    VerbParser parser(
        QStringLiteral("remove"), QStringLiteral("remove DATEI --copy NR"),
        QStringLiteral("Entfernt einen gelesenen Bogen aus der Testdatei: seine Seiten, zweiten Scans, den gewählten "
                       "Namen und die Entscheidungen der Lehrkraft darauf. Der Verlauf der Seiten behält ihn; "
                       "„boegen history DATEI --undo“ oder Rückgängig im Fenster holt ihn zurück."));
    parser.AddArgument(QStringLiteral("DATEI"), QStringLiteral("die Testdatei"));
    parser.AddOption(QStringLiteral("copy"), QStringLiteral("NR"),
                     QStringLiteral("die Nummer des Bogens (Exemplar, oder ab 1001 eine weitere Person)"));
    parser.Parse(arguments);
    if (parser.HelpRequested()) {
        context.out << parser.HelpText();
        return kExitDone;
    }
    const QString path = parser.RequirePositionals(1, false).first();
    // The returned text is not needed; the call deals with a missing --copy before the fallback 0
    // in the next line could stand in for it.
    parser.RequiredValue(QStringLiteral("copy"));
    const int copy = parser.IntValue(QStringLiteral("copy"), 0);
    // Sheet numbers start at 1, so 0 and negative numbers are refused here. There is no upper
    // limit, since further persons are numbered from 1001.
    if (copy < 1)
        throw UsageError(QStringLiteral("boegen remove: --copy: „%1“ ist keine Nummer eines Bogens.")
                             .arg(parser.Value(QStringLiteral("copy"))));
    store::ExamFile file = store::ExamFile::Open(path);
    // RemoveSheet returns the id of its history step. The history is read afterwards and searched
    // for that id, which gives the wording for the message; the command printed with it undoes the
    // removal.
    const long long step = file.RemoveSheet(copy);
    for (const store::PageStep& done : file.PageHistory())
        if (done.id == step)
            context.out
                << QStringLiteral("%1. Zurückholen: boegen history %2 --undo\n").arg(done.description, ShellWord(path));
    return kExitDone;
}

} // namespace boegen::cli
