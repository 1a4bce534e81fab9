#pragma once
// What create and questions share about question files: the format from
// --format or the file's name, and the lines that tell what an import took.

#include "verb_parser.h"

#include "questionfiles/question_file.h"

#include <QString>

namespace boegen::cli {

// Adds --format to a verb's options.
void AddQuestionFormatOption(VerbParser& parser);

// The format asked with --format, else the one of the file's name;
// UsageError naming the verb when neither says.
questionfiles::QuestionFileFormat QuestionFormatFor(const VerbParser& parser, const QString& path);

// The skipped questions and the notes of a reading, a line each (empty when none).
QString ReadingRemarks(const questionfiles::QuestionFileReading& reading);

} // namespace boegen::cli
