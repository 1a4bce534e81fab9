/*
 * Settles which format a question file has and turns the remarks of an import into lines of text.
 * A verb first adds the option, then parses, and only afterwards asks for the format, as the
 * lookup reads the parsed value.
 */
#include "question_file_arguments.h"

#include "usage_error.h"

#include <QDir>

namespace boegen::cli {

void AddQuestionFormatOption(VerbParser& parser)
{
    parser.AddOption(QStringLiteral("format"), QStringLiteral("FORMAT"),
                     QStringLiteral("xml (Moodle-XML), gift oder csv; sonst nach der Endung .xml, .gift/.txt, .csv"));
}

questionfiles::QuestionFileFormat QuestionFormatFor(const VerbParser& parser, const QString& path)
{
    // An explicit --format wins over the file name, so "--format gift" with a file ending in .xml
    // means GIFT. An unknown name is an error and does not fall back to the ending.
    if (parser.IsSet(QStringLiteral("format"))) {
        const QString name = parser.Value(QStringLiteral("format"));
        if (const auto format = questionfiles::FormatNamed(name))
            return *format;
        throw UsageError(QStringLiteral("boegen %1: --format „%2“ gibt es nicht; möglich sind xml, gift und csv.")
                             .arg(parser.Verb(), name));
    }
    if (const auto format = questionfiles::FormatOfPath(path))
        return *format;
    throw UsageError(QStringLiteral("boegen %1: An „%2“ ist das Format nicht zu erkennen (.xml für Moodle-XML, .gift "
                                    "oder .txt für GIFT, .csv); bitte --format angeben.")
                         .arg(parser.Verb(), QDir::toNativeSeparators(path)));
}

QString ReadingRemarks(const questionfiles::QuestionFileReading& reading)
{
    QString text;
    // Skipped questions come before the notes; with neither, the result stays empty and can be
    // printed as it is.
    if (const QString skipped = questionfiles::SkippedText(reading.skipped); !skipped.isEmpty())
        text += skipped + u'\n';
    for (const QString& note : reading.notes)
        text += QStringLiteral("Hinweis: ") + note + u'\n';
    return text;
}

} // namespace boegen::cli
