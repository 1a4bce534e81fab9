#pragma once
// Moodle's XML export (<quiz>): multiple-choice questions with their HTML
// texts, the images carried beside them (@@PLUGINFILE@@) and each answer's
// grade; categories become each question's note; questions of other types
// are named and skipped.

#include "question_file.h"

namespace boegen::questionfiles {

// Throws QuestionFileError; fileName is for the messages.
QuestionFileReading ReadMoodleXml(const QByteArray& bytes, const QString& fileName);

} // namespace boegen::questionfiles
