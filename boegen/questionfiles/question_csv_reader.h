#pragma once
// Questions from a spreadsheet table saved as CSV: per line a question,
// its answers and its solution ("B", "AC"), e.g.
//   Frage;A;B;C;D;Lösung
//   Welche Organelle enthält die Erbinformation?;Ribosom;Zellkern;Vakuole;;B
// Semicolon or comma between fields; fields in double quotes may hold
// separators and line breaks. The heading line is optional (it starts with
// "Frage"); without it the last filled field of a line is its solution. A
// column "Art" after the solution ("eine" or "mehrere") gives the kind,
// else one letter means one right answer and several letters several.
// Texts are plain; decoded as every user's text file.

#include "question_file.h"

namespace boegen::questionfiles {

// Throws QuestionFileError naming the file and the line.
QuestionFileReading ReadQuestionCsv(const QString& text, const QString& fileName);

} // namespace boegen::questionfiles
