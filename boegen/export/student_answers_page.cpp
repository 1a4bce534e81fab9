/*
 * Prints one student's answers in words: a heading, a paragraph for each question and a closing
 * note on the signs used. The questions are first filled up to the test's full count and then put
 * into the order of the student's own sheet. In the loop, texts and ticks are looked up by place
 * on the sheet, but points by the question's place in the test.
 */
#include "student_answers_page.h"

#include "evaluation/answer_texts.h"
#include "evaluation/german_numbers.h"
#include "model/rich_text.h"
#include "model/shuffling.h"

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
    // Worked on as a copy because fewer questions may be stored than the test has. With 8 stored
    // of 10, questions 9 and 10 are added from option count, mode and key alone, so the loop below
    // finds an entry for every place.
    std::vector<model::Question> written = results.questions;
    for (int question = static_cast<int>(written.size()) + 1; question <= definition.questionCount; ++question)
        written.push_back(model::BareQuestion(definition.OptionCountOf(question), definition.ModeOf(question),
                                              definition.key[static_cast<std::size_t>(question - 1)]));
    // As the pupil saw them: a shuffled copy in its own order, its options
    // lettered as on its paper; the points are the question's.
    const model::SheetOrder* order = student.order ? &*student.order : nullptr;
    const std::vector<model::Question> shown = model::QuestionsInOrder(written, order);
    for (int place = 1; place <= definition.questionCount; ++place) {
        const auto index = static_cast<std::size_t>(place - 1);
        const model::Question& texts = shown[index];
        // The order holds indices from 0: where place 1 of the sheet shows the test's question 7,
        // the entry is 6 and the points come from questionPoints[6].
        const auto question = order != nullptr ? static_cast<std::size_t>(order->questions[index]) : index;
        const std::vector<model::BoxDecision> none;
        // A place without stored decisions is treated as having no ticks.
        const std::vector<model::BoxDecision>& ticked =
            index < student.sheetAnswers.decisions.size() ? student.sheetAnswers.decisions[index] : none;
        // Stays when the question has no entry in the points or its entry holds no value.
        QString points = QStringLiteral("Punkte offen");
        if (question < student.questionPoints.size() && student.questionPoints[question].has_value()) {
            // Exactly 1 takes the singular; 0, 0.5 and 2 take the plural.
            const long double value = student.questionPoints[question].value();
            points = evaluation::GermanNumber(static_cast<double>(value))
                + (value == 1.0L ? QStringLiteral(" Punkt") : QStringLiteral(" Punkte"));
        }
        const QString text = model::ShortPlainText(texts.text, kQuestionCharacters);
        canvas.Paragraph(QStringLiteral("%1. %2\nangekreuzt: %3 · richtig: %4 · %5")
                             .arg(place)
                             .arg(text.isEmpty() ? QStringLiteral("(ohne Text)") : text)
                             .arg(evaluation::TickedOptionsText(texts, ticked, kOptionCharacters),
                                  evaluation::OptionsText(texts, texts.RightOptions(), kOptionCharacters), points));
    }
    canvas.Paragraph(QStringLiteral("„?“: ein unsicheres Kästchen, über das die Lehrkraft noch entscheidet; "
                                    "„Punkte offen“: die Frage zählt erst danach."));
}

} // namespace boegen::exporting
