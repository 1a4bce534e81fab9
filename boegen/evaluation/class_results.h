#pragma once
// A test file graded as a whole class: one row per copy that has a read
// page, with the student's number and name, the grading, each question's
// points and the boxes still waiting for the teacher. Shared by the class
// table on the terminal, the CSV and the PDF report.

#include "grading/class_grading.h"
#include "grading/scoring_options.h"
#include "grading/student_answers.h"
#include "model/exam_definition.h"
#include "model/question.h"
#include "model/read_page.h"
#include "store/exam_file.h"

#include <QString>

#include <optional>
#include <vector>

namespace boegen::evaluation {

struct StudentRow {
    int copy = 1;
    QString studentNumber;         // as read from the number grid; may hold "?"
    QString name;                  // picked by the teacher, else from the class list by number
    grading::StudentResult result; // its unscored questions: the places on the pupil's sheet
    // Per question, from question 1; none while a doubtful box waits.
    std::vector<std::optional<long double>> questionPoints;
    // What the student ticked: decisions[question][option] after the teacher's,
    // by the questions and options of the test as written.
    grading::StudentAnswers answers;
    // A shuffled copy: the order its sheet and paper show (model/shuffling.h),
    // and its group (0 none). The pupil's boxes as on the sheet, place by
    // place, and the key of that sheet; without shuffling the same as
    // answers and the test's key.
    std::optional<model::SheetOrder> order;
    int group = 0;
    grading::StudentAnswers sheetAnswers;
    std::vector<model::OptionSet> sheetKey;
    int doubtfulBoxes = 0;              // doubtful answer boxes on the copy's read pages
    std::vector<model::ReadPage> pages; // by page number
};

struct ClassResults {
    QString filePath;
    model::ExamDefinition definition;
    grading::ScoringOptions options;
    grading::ClassGrading grading;    // error empty
    std::vector<StudentRow> students; // by copy
    // The questions with their texts (images left out), one per question;
    // bare questions when the test has no texts.
    std::vector<model::Question> questions;

    bool HasQuestionTexts() const;
};

// A test file that cannot be graded (no complete key, bad scoring options)
// throws common::FileError with a German message naming the file. Every
// chance is computed.
ClassResults GradeExamFile(const store::ExamFile& file, const grading::ScoringOptions& options);
// The same with only the chances `known` has computed (none without it);
// the others are pending (for the window, which computes them in another
// thread).
ClassResults GradeExamFileWithKnownChances(const store::ExamFile& file, const grading::ScoringOptions& options,
                                           const grading::BestGuess* known);
// Fills in the pending chances `known` has computed, in the grading and the rows.
void FillKnownChances(ClassResults& results, const grading::BestGuess& known);
// Computes every pending chance and fills it in; needs no file.
void ComputeChances(ClassResults& results);
// Some chance of the grades or the rows is still pending.
bool ChancesPending(const ClassResults& results);
// For every output that shows the chances: one still pending would read as
// 0 % (and "wer alles leer lässt"), so it throws std::logic_error instead.
void RequireEveryChance(const ClassResults& results);

// "12,3 %", "0,82 %", "0,042 %", "< 0,001 % (etwa 1 zu 10 Milliarden)",
// "> 99,9 %": no E-notation, no padded zeros, never "100 %" below 1.
QString ChanceText(const numeric::Real& chance);
// The same without the comparison, for narrow table columns: "< 0,001 %".
QString ShortChanceText(const numeric::Real& chance);
// A share (a chance, a share of right answers) in files, where a spreadsheet
// reads it as a number of per cent: like ChanceText, only exactly 0 and 1
// read as 0 and 100. The per-cent decimals, at least `least`, that keep a
// share below 1 from rounding to 100 (0,99996 needs 3: 99,996); nullopt
// when a double cannot hold the share apart from 0 or 1, where a file writes
// ShortChanceText instead.
std::optional<int> PercentDecimalsBelowWhole(long double share, int least);
// The share in per cent as a plain number: four significant digits, more
// near 100 (0,99996 → "99,996", 1 − 3⁴⁰/4⁴⁰ → "99,999"); where a double
// cannot hold it apart from 0 or 1, the short chance text without its
// " %" ("> 99,9", "< 0,001").
QString FilePercentText(long double share);
// The best guesser's chance: one number, or where search and bound lie
// more than a factor 2 apart the range, "zwischen 0,05 % und 0,08 %",
// "zwischen 1 zu 3,3 Millionen und 0,08 %", "< 0,001 % (zwischen 1 zu 110
// Millionen und 1 zu 50 Millionen)".
QString ChanceText(const grading::GuessChance& guess);
// Narrow: "0,05–0,08 %", "bis 0,08 %", "< 0,001 %".
QString ShortChanceText(const grading::GuessChance& guess);

} // namespace boegen::evaluation
