// boegen questions FILE                        lists the questions
// boegen questions FILE --import FRAGEN [--replace] [--format F]
// boegen questions FILE --export FRAGEN.xml|FRAGEN.gift [--format F]

#include "counted_text.h"
#include "exit_codes.h"
#include "question_file_arguments.h"
#include "questions_text.h"
#include "usage_error.h"
#include "verb_parser.h"
#include "verbs.h"

#include "questionfiles/question_file.h"
#include "store/exam_file.h"

#include <QDir>

namespace boegen::cli {

// One verb with three uses: export, plain listing and import, tried in this order. Wrong
// combinations of options are turned down before any file is opened.
int RunQuestions(const QStringList& arguments, VerbContext& context)
{
    VerbParser parser(
        QStringLiteral("questions"),
        QStringLiteral("questions DATEI [--import FRAGEN [--replace] | --export FRAGEN.xml|FRAGEN.gift] "
                       "[--format FORMAT]"),
        QStringLiteral("Zeigt die Fragen der Testdatei mit ihren Texten und Lösungen, übernimmt Fragen aus einer "
                       "Datei (Moodle-XML, GIFT oder CSV; ganz oder gar nicht) oder schreibt sie für Moodle."));
    parser.AddArgument(QStringLiteral("DATEI"), QStringLiteral("die Testdatei"));
    parser.AddOption(QStringLiteral("import"), QStringLiteral("FRAGEN"),
                     QStringLiteral("die Fragen dieser Datei hinten anfügen"));
    parser.AddOption(
        QStringLiteral("replace"), QString(),
        QStringLiteral("mit --import: statt aller Fragen des Tests (nur solange keine Seite eingelesen ist)"));
    parser.AddOption(QStringLiteral("export"), QStringLiteral("FRAGEN"),
                     QStringLiteral("die Fragen als Moodle-XML (.xml) oder GIFT (.gift) schreiben"));
    // Has to come before Parse, like the other options, and QuestionFormatFor later reads the same
    // option.
    AddQuestionFormatOption(parser);
    parser.Parse(arguments);
    if (parser.HelpRequested()) {
        context.out << parser.HelpText();
        return kExitDone;
    }
    const QString path = parser.RequirePositionals(1, false).first();
    // Both flags are kept because the checks below and the choice of branch depend on them; with
    // neither set, the verb lists.
    const bool importing = parser.IsSet(QStringLiteral("import"));
    const bool exporting = parser.IsSet(QStringLiteral("export"));
    if (importing && exporting)
        throw UsageError(QStringLiteral("boegen questions: Bitte entweder --import oder --export angeben."));
    // This also catches --replace together with --export, since that is not an import either.
    if (parser.IsSet(QStringLiteral("replace")) && !importing)
        throw UsageError(QStringLiteral("boegen questions: --replace gehört zu --import."));
    // The listing writes and reads no question file, so a format would have no effect there.
    if (parser.IsSet(QStringLiteral("format")) && !importing && !exporting)
        throw UsageError(QStringLiteral("boegen questions: --format gehört zu --import oder --export."));

    if (exporting) {
        const QString target = parser.Value(QStringLiteral("export"));
        // Settled before the test file is opened: with an unclear ending and no --format, the call
        // ends here and nothing is written.
        const questionfiles::QuestionFileFormat format = QuestionFormatFor(parser, target);
        const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
        // Asks without QuestionImages::Left, unlike the listing below, which only prints text.
        const std::vector<model::Question> questions = file.Questions();
        questionfiles::WriteQuestionFile(target, questions, format);
        context.out << QStringLiteral("„%1“ geschrieben: %2 als %3.\n")
                           .arg(QDir::toNativeSeparators(target), QuestionCountText(std::ssize(questions)),
                                questionfiles::FormatName(format));
        return kExitDone;
    }
    if (!importing) {
        const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
        // The path and the line of counts that QuestionsText begins with share the first line of
        // output.
        context.out << QStringLiteral("„%1“: ").arg(QDir::toNativeSeparators(path))
                    << QuestionsText(file.Questions(store::ExamFile::QuestionImages::Left));
        return kExitDone;
    }
    const QString source = parser.Value(QStringLiteral("import"));
    // The format follows from the source's name or --format, not from the test file.
    const questionfiles::QuestionFileFormat format = QuestionFormatFor(parser, source);
    // The question file is read whole before the test file is touched.
    const questionfiles::QuestionFileReading reading = questionfiles::ReadQuestionFile(source, format);
    store::ExamFile file = store::ExamFile::Open(path);
    const bool replace = parser.IsSet(QStringLiteral("replace"));
    // Replace puts the new questions in place of the old ones, Append adds them behind. The
    // success message comes after this call, so it is not printed if the import throws.
    file.ImportQuestions(reading.questions,
                         replace ? store::ExamFile::QuestionPlacement::Replace
                                 : store::ExamFile::QuestionPlacement::Append);
    // The first count is what the question file brought, the last is asked from the test file
    // after the import. Appending 5 questions to a test of 10 reports 5 and then 15; replacing
    // reports 5 both times. All six texts go into one arg call, so percent signs in a path are not
    // taken for placeholders.
    context.out << QStringLiteral("Gespeichert in „%1“ – %2 aus „%3“ (%4) %5; der Test hat jetzt %6.\n")
                       .arg(QDir::toNativeSeparators(path), QuestionCountText(std::ssize(reading.questions)),
                            QDir::toNativeSeparators(source), questionfiles::FormatName(format),
                            replace ? QStringLiteral("statt der bisherigen") : QStringLiteral("angefügt"),
                            QuestionCountText(file.Definition().questionCount));
    // Skipped questions and notes follow the success message and do not change the exit code.
    context.out << ReadingRemarks(reading);
    return kExitDone;
}

} // namespace boegen::cli
