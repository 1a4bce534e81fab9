/*
 * Builds the quiz document in memory with a stream writer. MoodleXmlOf goes through the questions
 * in order and puts a category element before a question whose note differs from the last one
 * written, because a category applies to what follows it. WriteQuestion then writes the fixed
 * settings, the text and the answers, and passes each rich text through WriteArea, which redirects
 * image links and embeds the files. Elements are opened and closed by hand, so each start needs
 * its matching end in the same function.
 */
#include "moodle_xml_writer.h"

#include "model/rich_text.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace boegen::questionfiles {

namespace {

// Used here for the feedback elements, which are written empty. The writer escapes the text
// itself, so HTML must be passed unescaped.
void WriteTextElement(QXmlStreamWriter& xml, const QString& element, const QString& text)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

// The text with its images, each file written once beside it.
void WriteArea(QXmlStreamWriter& xml, const model::Question& question, const QString& richText)
{
    // Writes into the element the caller has open. The link is percent-encoded while the file
    // keeps its plain name: "blatt 1.png" is linked as "@@PLUGINFILE@@/blatt%201.png".
    xml.writeTextElement(QStringLiteral("text"), model::WithImageSources(richText, [](const QString& name) {
                             return QStringLiteral("@@PLUGINFILE@@/")
                                 + QString::fromLatin1(QUrl::toPercentEncoding(name));
                         }));
    // Files belong to the text that shows them, so an image used in the question and in an answer
    // is written in both places.
    for (const QString& name : model::ImagesIn(richText)) {
        for (const model::QuestionImage& image : question.images) {
            if (image.name != name)
                continue;
            xml.writeStartElement(QStringLiteral("file"));
            xml.writeAttribute(QStringLiteral("name"), image.name);
            // The root folder, so the link needs nothing but the name; the reader reduces this
            // path to an empty prefix.
            xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
            xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
            xml.writeCharacters(QString::fromLatin1(image.data.toBase64()));
            xml.writeEndElement();
        }
    }
}

// The format carries a category as a question of its own type with a nested category element,
// hence the two end calls.
void WriteCategory(QXmlStreamWriter& xml, const QString& category)
{
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    xml.writeStartElement(QStringLiteral("category"));
    xml.writeTextElement(QStringLiteral("text"), category);
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteQuestion(QXmlStreamWriter& xml, const model::Question& question, int number)
{
    xml.writeComment(QStringLiteral(" Frage %1 ").arg(number));
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
    xml.writeStartElement(QStringLiteral("name"));
    xml.writeTextElement(QStringLiteral("text"), MoodleQuestionName(question, number));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("questiontext"));
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    WriteArea(xml, question, question.text);
    xml.writeEndElement();
    WriteTextElement(xml, QStringLiteral("generalfeedback"), QString());
    // One point for every question, the value the reader takes without a note.
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1.0000000"));
    xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
    xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("idnumber"), QString());
    const bool single = question.mode == model::AnswerMode::OneRight;
    xml.writeTextElement(QStringLiteral("single"), single ? QStringLiteral("true") : QStringLiteral("false"));
    // The sense is reversed: keeping the order means no shuffling.
    xml.writeTextElement(QStringLiteral("shuffleanswers"),
                         question.keepOptionOrder ? QStringLiteral("false") : QStringLiteral("true"));
    // The letters of the answer sheet.
    xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("ABCD"));
    xml.writeTextElement(QStringLiteral("showstandardinstruction"), QStringLiteral("0"));
    WriteTextElement(xml, QStringLiteral("correctfeedback"), QString());
    WriteTextElement(xml, QStringLiteral("partiallycorrectfeedback"), QString());
    WriteTextElement(xml, QStringLiteral("incorrectfeedback"), QString());
    // The index is an int for MoodleFraction and is cast only to reach into the vector.
    for (int i = 0; i < static_cast<int>(question.options.size()); ++i) {
        xml.writeStartElement(QStringLiteral("answer"));
        xml.writeAttribute(QStringLiteral("fraction"), MoodleGradeText(model::MoodleFraction(question, i)));
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        WriteArea(xml, question, question.options[static_cast<std::size_t>(i)].text);
        WriteTextElement(xml, QStringLiteral("feedback"), QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

QString MoodleGradeText(double percent)
{
    // QString::number ignores the locale, so the separator is a point. "100.00000" loses its
    // zeros, then the point, and the loop stops at "100": without the test for a point it would go
    // on to "1".
    QString text = QString::number(percent, 'f', 5);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    // A tiny negative value such as -0.000001 rounds to "-0.00000" and is trimmed to "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString MoodleQuestionName(const model::Question& question, int number)
{
    if (!question.title.trimmed().isEmpty())
        return question.title.trimmed();
    // A start with no readable text left falls back to the number.
    const QString start = model::QuestionLine(model::ShortPlainText(question.text, 60), model::kMaxQuestionTitleLength);
    return start.isEmpty() ? QStringLiteral("Frage %1").arg(number) : start;
}

QByteArray MoodleXmlOf(const std::vector<model::Question>& questions)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Adds line breaks and indentation between elements.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    // The last category written. Notes A, A, B, A give three category elements, as returning to A
    // needs a new one.
    QString category;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!questions[i].note.isEmpty() && questions[i].note != category) {
            category = questions[i].note;
            WriteCategory(xml, category);
        }
        // Numbers start at 1, the index at 0.
        WriteQuestion(xml, questions[i], static_cast<int>(i) + 1);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace boegen::questionfiles
