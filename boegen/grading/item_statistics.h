#pragma once
// The item table of a graded class: per question how many got it right, how
// well it separates strong from weak students, and how often each option
// was marked.

#include "core/real.h"
#include "exam_scorer.h"
#include "model/exam_definition.h"
#include "student_answers.h"

#include <optional>
#include <vector>

namespace boegen::grading {

struct ItemStatistics {
    int question = 1;       // from 1
    int scoredStudents = 0; // students whose answer to it is scored (no doubtful box)
    // Share of the scored students with the question's full points; 0 when none is scored.
    numeric::Real rightShare;
    // Mean points of the scored students (negative possible with a penalty).
    numeric::Real meanPoints;
    // Corrected item-total correlation: Pearson correlation, over the scored
    // students, of the question's points with the points of every other
    // scored question. None when either side does not vary.
    std::optional<numeric::Real> discrimination;
    std::vector<int> markedCounts; // per option of the question: students with that box Marked
};

// The answers must have the test's shape (GradeClass checks it).
std::vector<ItemStatistics> ItemTable(const std::vector<StudentAnswers>& answers,
                                      const std::vector<model::OptionSet>& key, const ExamScorer& scorer);

} // namespace boegen::grading
