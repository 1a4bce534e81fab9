/*
 * Turns a list of questions into readable text: a line of counts, then one block for each
 * question. Every block starts with a heading that sums up kind, number of options and solution;
 * the texts follow only where a question has some. Rich text is reduced to plain text first and
 * then indented, so that texts of several lines stay inside their block.
 */
#include "questions_text.h"

#include "counted_text.h"

#include "model/rich_text.h"

#include <QStringList>

#include <algorithm>

namespace boegen::cli {

namespace {

QString Indented(const QString& text, const QString& indent)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = indent + line;
    return lines.join(u'\n');
}

QString Heading(const model::Question& question, int number)
{
    QString heading = QStringLiteral("Frage %1").arg(number);
    if (!question.title.isEmpty())
        heading += QStringLiteral(" „%1“").arg(question.title);
    // An option set of 0 means that no option is marked right, which the heading shows as "offen".
    const model::OptionSet right = question.RightOptions();
    const QString kind = question.mode == model::AnswerMode::OneRight ? QStringLiteral("genau eine richtige Antwort")
                                                                      : QStringLiteral("mehrere richtige Antworten");
    heading += QStringLiteral(" – %1, %2 Antworten, Lösung %3")
                   .arg(kind)
                   .arg(question.options.size())
                   .arg(right == 0 ? QStringLiteral("offen") : model::OptionSetText(right));
    if (question.keepOptionOrder)
        heading += QStringLiteral(", Antworten nicht mischen");
    return heading;
}

} // namespace

QString QuestionsText(const std::vector<model::Question>& questions)
{
    const auto texted = std::count_if(questions.begin(), questions.end(),
                                      [](const model::Question& question) { return question.HasTexts(); });
    QString text = QStringLiteral("%1, davon %2 mit Text.\n").arg(QuestionCountText(std::ssize(questions))).arg(texted);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const model::Question& question = questions[i];
        text += u'\n' + Heading(question, static_cast<int>(i) + 1) + u'\n';
        // Ends the block after the heading, so a category is also shown only for questions with
        // texts.
        if (!question.HasTexts())
            continue;
        if (!question.text.isEmpty())
            text += Indented(model::PlainTextOf(question.text), QStringLiteral("    ")) + u'\n';
        for (std::size_t k = 0; k < question.options.size(); ++k) {
            const model::QuestionOption& option = question.options[k];
            const QString plain = model::PlainTextOf(option.text);
            // Gives the option a hanging indent. The lead of two spaces, mark, space, letter and
            // two spaces is 7 characters wide, so further lines get 7 spaces, and mid(7) takes
            // them off the first line again, which already follows the lead. Changing the lead
            // means changing both sevens.
            text += QStringLiteral("  %1 %2  %3\n")
                        .arg(option.right ? QStringLiteral("✓") : QStringLiteral(" "))
                        .arg(model::OptionLetter(static_cast<int>(k)))
                        .arg(Indented(plain, QStringLiteral("       ")).mid(7));
        }
        if (!question.note.isEmpty())
            text += QStringLiteral("    Kategorie: %1\n").arg(question.note);
    }
    return text;
}

} // namespace boegen::cli
