// boegen history FILE [--undo | --redo | --clear]

#include "exit_codes.h"
#include "usage_error.h"
#include "verb_parser.h"
#include "verbs.h"

#include "store/exam_file.h"

namespace boegen::cli {

namespace {

// Numbers the steps from 1 in the order of the vector and marks the undone ones with a suffix.
// Description and suffix go into a single arg call, which fills %2 and %3 in one pass, so a
// percent sign followed by a digit inside a description stays as it is.
QString StepLines(const std::vector<store::PageStep>& steps)
{
    QString lines;
    int number = 0;
    for (const store::PageStep& step : steps)
        lines += QStringLiteral("  %1. %2%3\n")
                     .arg(++number)
                     .arg(step.description, step.undone ? QStringLiteral(" (zurückgenommen)") : QString());
    return lines;
}

} // namespace

int RunHistory(const QStringList& arguments, VerbContext& context)
{
    VerbParser parser(
        QStringLiteral("history"), QStringLiteral("history DATEI [--undo | --redo | --clear]"),
        QStringLiteral("Zeigt den Verlauf der Seiten: ersetzte Seiten, entfernte Bögen und Entscheidungen über "
                       "zweite Scans, die sich zurücknehmen lassen, auch im Fenster mit Rückgängig."));
    parser.AddArgument(QStringLiteral("DATEI"), QStringLiteral("die Testdatei"));
    parser.AddOption(QStringLiteral("undo"), QString(), QStringLiteral("den letzten Schritt zurücknehmen"));
    parser.AddOption(QStringLiteral("redo"), QString(),
                     QStringLiteral("den zuletzt zurückgenommenen Schritt wiederholen"));
    parser.AddOption(QStringLiteral("clear"), QString(),
                     QStringLiteral("den Verlauf leeren: was er aufbewahrt, ist dann endgültig fort"));
    parser.Parse(arguments);
    if (parser.HelpRequested()) {
        context.out << parser.HelpText();
        return kExitDone;
    }
    // Comes after the help branch, so that --help works without naming a file.
    const QString path = parser.RequirePositionals(1, false).first();
    // Counts the options given: 0 lists the history, 1 changes it, 2 or 3 end in a usage error
    // before the test file is opened.
    const int chosen = (parser.IsSet(QStringLiteral("undo")) ? 1 : 0) + (parser.IsSet(QStringLiteral("redo")) ? 1 : 0)
        + (parser.IsSet(QStringLiteral("clear")) ? 1 : 0);
    if (chosen > 1)
        throw UsageError(QStringLiteral("boegen history: Bitte nur eine von --undo, --redo und --clear angeben."));
    // Listing changes nothing and therefore opens the file read-only; the three changing options
    // below open it in the default mode.
    if (chosen == 0) {
        const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
        const std::vector<store::PageStep> steps = file.PageHistory();
        context.out << (steps.empty() ? QStringLiteral("Der Verlauf der Seiten ist leer.\n")
                                      : QStringLiteral("Verlauf der Seiten:\n") + StepLines(steps));
        return kExitDone;
    }
    store::ExamFile file = store::ExamFile::Open(path);
    // Read before any change: the number reported after clearing and the description reported
    // after undo or redo both come from this list.
    const std::vector<store::PageStep> steps = file.PageHistory();
    if (parser.IsSet(QStringLiteral("clear"))) {
        // An empty history can be cleared too; it is reported with 0 steps and counts as done.
        file.ClearPageHistory();
        context.out << (steps.size() == 1
                            ? QStringLiteral("Der Verlauf der Seiten ist geleert (1 Schritt).\n")
                            : QStringLiteral("Der Verlauf der Seiten ist geleert (%1 Schritte).\n").arg(steps.size()));
        return kExitDone;
    }
    const bool undo = parser.IsSet(QStringLiteral("undo"));
    const store::PageStep* step = nullptr;
    // Undo keeps overwriting its choice and ends at the last step that is not undone, while redo
    // stops at the first undone one. With steps 1 and 2 in effect and 3 and 4 undone, undo picks 2
    // and redo picks 3. The pointer refers into steps, which must stay unchanged until the final
    // message is written.
    for (const store::PageStep& each : steps) {
        if (undo && !each.undone)
            step = &each;
        if (!undo && each.undone && step == nullptr)
            step = &each;
    }
    // Nothing to undo or redo counts as bad input: the message goes to the error stream and the
    // history is left as it was.
    if (step == nullptr) {
        context.err << (undo ? QStringLiteral("boegen history: Es gibt keinen Schritt zum Zurücknehmen.\n")
                             : QStringLiteral("boegen history: Es gibt keinen Schritt zum Wiederholen.\n"));
        return kExitBadInput;
    }
    if (undo)
        file.UndoPageStep(step->id);
    else
        file.RedoPageStep(step->id);
    context.out
        << (undo ? QStringLiteral("Zurückgenommen: %1\n") : QStringLiteral("Wiederholt: %1\n")).arg(step->description);
    return kExitDone;
}

} // namespace boegen::cli
