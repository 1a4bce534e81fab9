#pragma once
// What every reader of question files shares: texts in the file's format
// read into the canonical rich text, the images they show collected into
// the question, and the last check of each question read.

#include "question_file_error.h"

#include "model/question.h"
#include "model/rich_text.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace boegen::questionfiles {

// How a file gives a text: HTML; Moodle's auto-format (HTML whose line
// breaks count); plain text; Markdown.
enum class TextFormat { Html, MoodleAuto, Plain, Markdown };
// By the names Moodle XML ("html", "moodle_auto_format", "plain_text",
// "markdown") and GIFT ("[html]", "[moodle]", "[plain]", "[markdown]") give
// them; otherwise for any other name.
TextFormat TextFormatNamed(const QString& name, TextFormat otherwise);

// The images of one question as its texts name them. Moodle XML carries
// the files of each text beside it (@@PLUGINFILE@@/name); any text may
// carry an image in itself (data:image/png;base64,…). Anything else is only
// linked and refused.
class QuestionImages {
public:
    // where: how messages name the question ("Moodle-XML „bank.xml“, Frage 3 …").
    explicit QuestionImages(QString where) : where_(std::move(where)) {}

    // Files of one text, by their path and name as its links give them ("zelle.png", "ordner/zelle.png").
    using AreaFiles = std::map<QString, QByteArray>;

    // Reads text (of the field "Fragetext", "Antwort B" …) into rich text;
    // throws QuestionFileError naming the question, the field and the reason.
    QString Read(const QString& text, TextFormat format, const QString& field, const AreaFiles& files = {});

    // The images the texts read so far show, each once.
    const std::vector<model::QuestionImage>& Images() const { return images_; }

private:
    model::ImageLookup Lookup(const QString& source, const AreaFiles& files);
    QString Add(const QString& wantedName, const QByteArray& data);

    QString where_;
    std::vector<model::QuestionImage> images_;
    QuestionFileProblem lookupProblem_ = QuestionFileProblem::LinkedImage;
};

// The last step of every reader: the images of question (every one must
// decode), and every rule of model::CheckImportedQuestion; throws
// QuestionFileError naming where.
void FinishImportedQuestion(model::Question& question, const QString& where);

// Markdown as GIFT's [markdown] gives it, as HTML: **bold**, *italics* or
// _italics_, `code`, ![alt](src) images, paragraphs and line breaks;
// HTML inside stays HTML.
QString MarkdownToHtml(const QString& markdown);

} // namespace boegen::questionfiles
