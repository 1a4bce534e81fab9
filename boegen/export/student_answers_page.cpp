#include "student_answers_page.h"

#include "evaluation/answer_texts.h"
#include "evaluation/german_numbers.h"
#include "model/rich_text.h"

namespace boegen::exporting {

namespace {

// An option's text beside its letter, a question's text before its answers.
constexpr int kOptionCharacters = 40;
constexpr int kQuestionCharacters = 600;

} // namespace

void PaintStudentAnswers(ReportCanvas& canvas, const evaluation::ClassResults& results,
                         const evaluation::StudentRow& student)
{
    const QString who = student.name.isEmpty() ? QStringLiteral("Bogen %1").arg(student.copy)
                                               : QStringLiteral("%1 (Bogen %2)").arg(student.name).arg(student.copy);
    canvas.Heading(QStringLiteral("Fragen und Antworten: %1").arg(who));
    const model::ExamDefinition& definition = results.definition;
    for (int question = 1; question <= definition.questionCount; ++question) {
        const auto index = static_cast<std::size_t>(question - 1);
        const model::Question texts = index < results.questions.size()
            ? results.questions[index]
            : model::BareQuestion(definition.OptionCountOf(question), definition.ModeOf(question),
                                  definition.key[index]);
        const std::vector<model::BoxDecision> none;
        const std::vector<model::BoxDecision>& ticked =
            index < student.answers.decisions.size() ? student.answers.decisions[index] : none;
        QString points = QStringLiteral("Punkte offen");
        if (index < student.questionPoints.size() && student.questionPoints[index].has_value()) {
            const long double value = student.questionPoints[index].value();
            points = evaluation::GermanNumber(static_cast<double>(value))
                + (value == 1.0L ? QStringLiteral(" Punkt") : QStringLiteral(" Punkte"));
        }
        const QString text = model::ShortPlainText(texts.text, kQuestionCharacters);
        canvas.Paragraph(QStringLiteral("%1. %2\nangekreuzt: %3 · richtig: %4 · %5")
                             .arg(question)
                             .arg(text.isEmpty() ? QStringLiteral("(ohne Text)") : text)
                             .arg(evaluation::TickedOptionsText(texts, ticked, kOptionCharacters),
                                  evaluation::OptionsText(texts, definition.key[index], kOptionCharacters), points));
    }
    canvas.Paragraph(QStringLiteral("„?“: ein unsicheres Kästchen, über das die Lehrkraft noch entscheidet; "
                                    "„Punkte offen“: die Frage zählt erst danach."));
}

} // namespace boegen::exporting
