#pragma once
// What every reader of question files shares: texts in the file's format
// read into the canonical rich text, the images they show collected into
// the question, and the last check of each question read.

#include "question_file_error.h"

#include "model/question.h"
#include "model/rich_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The answers of a one-right question that Moodle gives part of the points
// ("Frage 2 B: 50 %"; number: the question's in the file); here each counts
// as wrong, its grade kept for Moodle.
QStringList PartlyRightAnswers(const model::Question& question, int number);
// The note the readers give on them once for the whole file; empty without.
QString PartlyRightNote(const QStringList& answers);

// A grade or number of points as the notes give it: "33,3333", "2".
QString NoteNumber(double value);

// Markdown as GIFT's [markdown] gives it, as HTML: **bold**, *italics* or
// _italics_, `code`, ![alt](src) images, paragraphs and line breaks;
// HTML inside stays HTML.
QString MarkdownToHtml(const QString& markdown);

} // namespace boegen::questionfiles
