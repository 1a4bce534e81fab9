#pragma once
// Moodle's GIFT text format: "::Titel:: Frage {=richtig ~falsch ~%50%halb}",
// questions apart by blank lines, // comments, $CATEGORY: lines, the
// escapes \= \~ \# \{ \} \: \\ and \n, [html] [moodle] [plain] [markdown]
// texts. Multiple-choice questions are read; other kinds (true/false,
// short answer, matching, numbers, essay, description) are named and
// skipped.

#include "question_file.h"

namespace boegen::questionfiles {

// The text of the file, already decoded; throws QuestionFileError.
QuestionFileReading ReadGift(const QString& text, const QString& fileName);

} // namespace boegen::questionfiles
