#pragma once
// One student's answers as grading needs them: the decision of every answer
// box, after the teacher's changes in the review.

#include "model/box_decision.h"
#include "model/exam_definition.h"
#include "model/read_page.h"

#include <vector>

namespace boegen::grading {

struct StudentAnswers {
    int copy = 0; // copy number printed on the sheets, from 1; 0 when unknown
    // decisions[question][option], both from 0.
    std::vector<std::vector<model::BoxDecision>> decisions;
};

// Every answer box Empty: a sheet of questionCount × optionCount boxes.
StudentAnswers EmptyAnswers(int questionCount, int optionCount);
// Every answer box of the test Empty, each question with its own options.
StudentAnswers EmptyAnswers(const model::ExamDefinition& definition);

// The answers of one copy from its read pages (any order). Boxes of the
// student number grid and boxes beyond the test are left out. A box that no
// page holds (a page not scanned) is Doubtful, and so is a box two pages
// disagree about: its question waits for the teacher instead of silently
// counting as unanswered.
StudentAnswers AnswersFromPages(const std::vector<model::ReadPage>& pages, int questionCount, int optionCount);
// The same with each question's own options.
StudentAnswers AnswersFromPages(const std::vector<model::ReadPage>& pages, const model::ExamDefinition& definition);

// The answers of a shuffled copy's sheet as the test means them: the boxes
// at place p are those of question order->questions[p], slot s its option
// order->options[p][s] (model/shuffling.h). Nothing: as they are. The
// answers must have the sheet's shape.
StudentAnswers BaseAnswers(const StudentAnswers& onSheet, const model::SheetOrder* order);

} // namespace boegen::grading
