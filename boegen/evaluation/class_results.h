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
    QString studentNumber; // as read from the number grid; may hold "?"
    QString name;          // picked by the teacher, else from the class list by number
    grading::StudentResult result;
    // Per question, from question 1; none while a doubtful box waits.
    std::vector<std::optional<long double>> questionPoints;
    // What the student ticked: decisions[question][option] after the teacher's.
    grading::StudentAnswers answers;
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
// throws common::FileError with a German message naming the file.
ClassResults GradeExamFile(const store::ExamFile& file, const grading::ScoringOptions& options);

// "12,3 %", "0,82 %", "0,042 %", "< 0,001 % (etwa 1 zu 10 Milliarden)",
// "> 99,9 %": no E-notation, no padded zeros, never "100 %" below 1.
QString ChanceText(const numeric::Real& chance);
// The same without the comparison, for narrow table columns: "< 0,001 %".
QString ShortChanceText(const numeric::Real& chance);

} // namespace boegen::evaluation
