/*
 * Writes questions as GIFT text that the reader in gift_reader.cpp can take apart again. GiftOf
 * goes through the questions in order; GiftText and GiftWeight prepare texts and weights so that
 * they are not mistaken for other syntax. The "=" marker also carries the mode: it stands
 * unescaped only before the right answer of a one-right question, so its absence tells the reader
 * that several may be right.
 */
#include "gift_writer.h"

#include "moodle_xml_writer.h"
#include "question_image.h"

#include "model/rich_text.h"

#include <cmath>

namespace boegen::questionfiles {

namespace {

QString GiftEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (QStringLiteral("~=#{}:\\").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// Images go in before the escaping, so the ":" and "=" of a data: URL get their backslashes too. A
// leading "%50" ends up as "&\#37;50". A name without an image stays as it is.
QString GiftText(const model::Question& question, const QString& richText)
{
    const QString html = model::WithImageSources(richText, [&](const QString& name) {
        for (const model::QuestionImage& image : question.images) {
            if (image.name == name) {
                const QString format = ImageFormatOf(image.data);
                return QStringLiteral("data:image/%1;base64,").arg(format.isEmpty() ? QStringLiteral("png") : format)
                    + QString::fromLatin1(image.data.toBase64());
            }
        }
        return name;
    });
    // A weight is read from the start of an answer: a '%' of the text is
    // written as its character reference.
    return GiftEscaped(html.startsWith(u'%') ? QStringLiteral("&#37;") + html.mid(1) : html);
}

// Moodle's GIFT reads a weight of at most two digits before the point.
QString GiftWeight(double percent)
{
    if (std::abs(std::abs(percent) - 100.0) < 1e-9)
        return percent > 0 ? QStringLiteral("99.99999") : QStringLiteral("-99.99999");
    return MoodleGradeText(percent);
}

} // namespace

QString GiftOf(const std::vector<model::Question>& questions)
{
    QString out;
    QString category;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const model::Question& question = questions[i];
        const int number = static_cast<int>(i) + 1;
        // Written only on a change: notes A, A, B give two lines. The blank line after it ends the
        // category's block for the reader.
        if (!question.note.isEmpty() && question.note != category) {
            category = question.note;
            out += QStringLiteral("$CATEGORY: %1\n\n").arg(category);
        }
        out += QStringLiteral("// Frage %1\n").arg(number);
        out += QStringLiteral("::%1::[html]%2 {\n")
                   .arg(GiftEscaped(MoodleQuestionName(question, number)), GiftText(question, question.text));
        const bool single = question.mode == model::AnswerMode::OneRight;
        for (int option = 0; option < static_cast<int>(question.options.size()); ++option) {
            const model::QuestionOption& answer = question.options[static_cast<std::size_t>(option)];
            const double fraction = model::MoodleFraction(question, option);
            QString marker;
            // The bare "=" needs no weight, as the reader takes it for 100.
            if (single && answer.right)
                marker = QStringLiteral("=");
            else if (std::abs(fraction) < 1e-9)
                marker = QStringLiteral("~");
            else
                marker = QStringLiteral("~%%1%").arg(GiftWeight(fraction));
            out += QStringLiteral("\t%1%2\n").arg(marker, GiftText(question, answer.text));
        }
        out += QStringLiteral("}\n\n");
    }
    return out;
}

} // namespace boegen::questionfiles
