/*
 * Turns question files into the model's questions and back, and leaves the syntax of each format
 * to its own reader or writer. Reading goes from the path through the size limit to raw bytes,
 * then for GIFT and CSV through the character decoding, and ends in the reader of the given
 * format. Writing goes the other way: the questions are checked, turned into bytes in memory and
 * handed to the output file last. The caller passes the format in; it is not derived from the path
 * on the way. Refusals leave as QuestionFileError, and no state is kept between calls.
 */
#include "question_file.h"

#include "gift_reader.h"
#include "gift_writer.h"
#include "moodle_xml_reader.h"
#include "moodle_xml_writer.h"
#include "question_csv_reader.h"
#include "question_file_error.h"

#include "files/user_text.h"
#include "output/output_file.h"

#include "files/system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace boegen::questionfiles {

namespace {

// A bank of a few hundred questions with photos stays far below this.
constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

// Mixed() is asked before the text is used, because no single encoding fits such a file. The
// message names one line of each kind so that the user can find both.
QString DecodedText(const QByteArray& bytes, const QString& fileName, QuestionFileFormat format)
{
    const common::UserText decoded = common::DecodeUserText(bytes);
    if (decoded.Mixed())
        throw QuestionFileError(
            QuestionFileProblem::Encoding,
            QStringLiteral("%1 „%2“, Zeile %3: Diese Zeile ist nicht in UTF-8 gespeichert, Zeile %4 "
                           "aber schon: Die Datei mischt zwei Zeichenkodierungen, und Umlaute "
                           "würden falsch gelesen. Bitte in einer Kodierung speichern (am besten "
                           "UTF-8) und noch einmal einlesen.")
                .arg(FormatName(format), QDir::toNativeSeparators(fileName))
                .arg(decoded.otherLine)
                .arg(decoded.utf8Line));
    return decoded.text;
}

} // namespace

// Only the part after the last dot counts, in upper or lower case: "bank.gift.XML" is Moodle XML.
// Another ending, or none, gives nullopt and leaves the decision to the caller.
std::optional<QuestionFileFormat> FormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xml"))
        return QuestionFileFormat::MoodleXml;
    if (suffix == QStringLiteral("gift") || suffix == QStringLiteral("txt"))
        return QuestionFileFormat::Gift;
    if (suffix == QStringLiteral("csv"))
        return QuestionFileFormat::Csv;
    return std::nullopt;
}

// Also takes what FormatName returns, since "Moodle-XML" is lowered to "moodle-xml". Unlike
// FormatOfPath it does not accept "txt".
std::optional<QuestionFileFormat> FormatNamed(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    if (lower == QStringLiteral("xml") || lower == QStringLiteral("moodle") || lower == QStringLiteral("moodle-xml"))
        return QuestionFileFormat::MoodleXml;
    if (lower == QStringLiteral("gift"))
        return QuestionFileFormat::Gift;
    if (lower == QStringLiteral("csv"))
        return QuestionFileFormat::Csv;
    return std::nullopt;
}

QString FormatName(QuestionFileFormat format)
{
    switch (format) {
    case QuestionFileFormat::MoodleXml:
        return QStringLiteral("Moodle-XML");
    case QuestionFileFormat::Gift:
        return QStringLiteral("GIFT");
    case QuestionFileFormat::Csv:
        return QStringLiteral("CSV");
    }
    // Reached only with a value outside the enum. The switch has no default, so compilers that
    // warn about unhandled enumerators point here when a format is added.
    return {};
}

QuestionFileReading ParseQuestionFile(const QByteArray& bytes, const QString& fileName, QuestionFileFormat format)
{
    // XML goes to its reader as raw bytes, because an XML document may declare its own encoding at
    // its start. GIFT and CSV have no such declaration and are decoded first.
    switch (format) {
    case QuestionFileFormat::MoodleXml:
        return ReadMoodleXml(bytes, fileName);
    case QuestionFileFormat::Gift:
        return ReadGift(DecodedText(bytes, fileName, format), fileName);
    case QuestionFileFormat::Csv:
        return ReadQuestionCsv(DecodedText(bytes, fileName, format), fileName);
    }
    return {};
}

QuestionFileReading ReadQuestionFile(const QString& path, QuestionFileFormat format)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // Asked before opening, so that a folder gets a message of its own in place of the system's
    // reason.
    if (QFileInfo(path).isDir())
        throw QuestionFileError(QuestionFileProblem::Unreadable,
                                QStringLiteral("„%1“ ist ein Ordner, keine Datei mit Fragen.").arg(shown));
    if (!file.open(QIODevice::ReadOnly))
        throw QuestionFileError(QuestionFileProblem::Unreadable,
                                QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2")
                                    .arg(shown, common::SystemReasonText(file.errorString())));
    if (file.size() > kMaxFileSize)
        throw QuestionFileError(QuestionFileProblem::Unreadable,
                                QStringLiteral("Die Datei „%1“ ist mit %2 MB zu groß für eine Datei mit Fragen "
                                               "(höchstens %3 MB).")
                                    .arg(shown)
                                    .arg(file.size() / (1024 * 1024))
                                    .arg(kMaxFileSize / (1024 * 1024)));
    // The size above is what the system reports; the file may have grown since, or be something
    // that reports 0. Asking for one byte more than the limit lets the check below notice this,
    // while the memory used stays bounded.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    // A failed read gives back short or empty data, so only error() tells it from a short file.
    if (file.error() != QFileDevice::NoError)
        throw QuestionFileError(QuestionFileProblem::Unreadable,
                                QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2")
                                    .arg(shown, common::SystemReasonText(file.errorString())));
    if (bytes.size() > kMaxFileSize)
        throw QuestionFileError(QuestionFileProblem::Unreadable,
                                QStringLiteral("Die Datei „%1“ ist zu groß für eine Datei mit Fragen.").arg(shown));
    return ParseQuestionFile(bytes, path, format);
}

QString SkippedText(const std::vector<SkippedQuestion>& skipped)
{
    if (skipped.empty())
        return {};
    QStringList named;
    // At most ten are named to keep the message short, but the count covers them all: 12 skipped
    // questions give "12 Fragen", ten names and "…".
    for (std::size_t i = 0; i < skipped.size() && i < 10; ++i) {
        const SkippedQuestion& question = skipped[i];
        named << (question.title.isEmpty()
                      ? QStringLiteral("%1 (Zeile %2)").arg(question.kind).arg(question.line)
                      : QStringLiteral("%1 „%2“ (Zeile %3)").arg(question.kind, question.title).arg(question.line));
    }
    if (skipped.size() > 10)
        named << QStringLiteral("…");
    return QStringLiteral("%1 %2 anderer Art übersprungen: %3.")
        .arg(skipped.size())
        .arg(skipped.size() == 1 ? QStringLiteral("Frage") : QStringLiteral("Fragen"))
        .arg(named.join(QStringLiteral(", ")));
}

QByteArray QuestionFileBytes(const std::vector<model::Question>& questions, QuestionFileFormat format)
{
    // Stops at the first question that fails, counted from 1 for the user. Texts are checked
    // before the solution, so a question that lacks both is reported as TextMissing. The checks
    // run for CSV too, before that format is refused below.
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const model::Question& question = questions[i];
        const bool textMissing = question.text.isEmpty()
            || std::any_of(question.options.begin(), question.options.end(),
                           [](const model::QuestionOption& option) { return option.text.isEmpty(); });
        if (textMissing)
            throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                    QStringLiteral("Frage %1 hat keinen Text oder eine Antwort ohne Text; Moodle nähme "
                                                   "sie so nicht. Bitte zuerst die Texte eintragen (oder Fragen "
                                                   "importieren).")
                                        .arg(i + 1),
                                    model::QuestionProblem::TextMissing);
        if (question.RightOptions() == 0)
            throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                    QStringLiteral("Frage %1 hat noch keine richtige Antwort; Moodle nähme sie so "
                                                   "nicht. Bitte zuerst die Lösung eintragen.")
                                        .arg(i + 1),
                                    model::QuestionProblem::NoRightOption);
    }
    switch (format) {
    case QuestionFileFormat::MoodleXml:
        return MoodleXmlOf(questions);
    case QuestionFileFormat::Gift:
        return GiftOf(questions).toUtf8();
    case QuestionFileFormat::Csv:
        break;
    }
    throw QuestionFileError(
        QuestionFileProblem::UnknownFormat,
        QStringLiteral("Fragen werden als Moodle-XML (.xml) oder GIFT (.gift) geschrieben, nicht als "
                       "CSV (Formatierung und Bilder gingen verloren)."));
}

void WriteQuestionFile(const QString& path, const std::vector<model::Question>& questions, QuestionFileFormat format)
{
    // The bytes are complete before the output file is created, so refused questions leave the
    // path untouched. QuestionFileBytes knows no path; its error is thrown anew with the path in
    // front and both kinds kept. Errors of the output file pass through unchanged.
    QByteArray bytes;
    try {
        bytes = QuestionFileBytes(questions, format);
    } catch (const QuestionFileError& refused) {
        throw QuestionFileError(
            refused.Problem(),
            QStringLiteral("„%1“ wurde nicht geschrieben: %2").arg(QDir::toNativeSeparators(path), refused.Message()),
            refused.QuestionProblem());
    }
    output::OutputFile file(path);
    file.Write(bytes);
    file.Commit();
}

} // namespace boegen::questionfiles
