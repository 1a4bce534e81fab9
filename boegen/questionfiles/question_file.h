#pragma once
// Question files: Moodle XML, GIFT and a CSV table, read into the model's
// questions (each file whole or not at all) and written from them (Moodle
// XML and GIFT). No widgets.

#include "model/question.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace boegen::questionfiles {

enum class QuestionFileFormat { MoodleXml, Gift, Csv };

// By the name's extension: .xml, .gift or .txt, .csv.
std::optional<QuestionFileFormat> FormatOfPath(const QString& path);
// As the command line names them: "xml" or "moodle", "gift", "csv".
std::optional<QuestionFileFormat> FormatNamed(const QString& name);
QString FormatName(QuestionFileFormat format); // "Moodle-XML", "GIFT", "CSV"

// A question of a type this program does not print (true/false, essay …),
// left out of the import.
struct SkippedQuestion {
    QString kind;  // German: "Wahr/Falsch", "Freitext" …
    QString title; // the question's name, may be empty
    int line = 0;  // where it starts in the file
};

struct QuestionFileReading {
    std::vector<model::Question> questions; // every one passed model::CheckImportedQuestion
    std::vector<SkippedQuestion> skipped;
    QStringList notes; // German: what was read differently than it stood (points per question …)
};

// Reads the whole file; throws QuestionFileError (kind and German message
// naming the file, the line or the question) when anything of it is
// refused, also when it holds no question to take.
QuestionFileReading ReadQuestionFile(const QString& path, QuestionFileFormat format);
QuestionFileReading ParseQuestionFile(const QByteArray& bytes, const QString& fileName, QuestionFileFormat format);

// "2 Fragen anderer Art übersprungen: Wahr/Falsch „Erde rund“ (Zeile 40), …"; empty without.
QString SkippedText(const std::vector<SkippedQuestion>& skipped);

// Moodle XML or GIFT of the questions (a CSV is not written: it would lose
// formatting and images). Written whole or not at all; throws
// common::FileError naming the file (QuestionFileError for questions it
// cannot carry, naming the question too).
QByteArray QuestionFileBytes(const std::vector<model::Question>& questions, QuestionFileFormat format);
void WriteQuestionFile(const QString& path, const std::vector<model::Question>& questions, QuestionFileFormat format);

} // namespace boegen::questionfiles
