#pragma once
// The key against patterns that need no knowledge: the exact score of
// ticking the same letter everywhere (each letter), of a blank sheet and of
// every box ticked, with a German warning when one of them passes, or earns
// a grade above the lowest clearly beyond what the best guesser expects
// (more than two standard deviations above the highest mean of a way of
// ticking at random);
// for one right answer a balanced count of each letter.

#include "model/exam_definition.h"
#include "scoring_options.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace boegen::grading {

struct PatternScore {
    QString pattern;        // "überall A", "alles leer", "alles angekreuzt"
    std::int64_t units = 0; // on the scorer's grid, never below 0
    QString points;         // as PointsText shows it
    int gradeIndex = 0;     // into the grade table
};

struct KeyPatterns {
    std::vector<PatternScore> patterns;
    QStringList warnings; // German, one per pattern that passes or clearly beats guessing
    // One right answer: "Ausgewogen wären je 8 × A und B, je 7 × C und D;
    // jetzt: 14 × A, …". Empty with several right answers.
    QString balancedProposal;
};

// The key must be complete, the options must suit the mode and the grade
// table must be valid (GradeClass checks all three).
KeyPatterns CheckKeyPatterns(const model::ExamDefinition& definition, const ScoringOptions& options);

// How many questions each letter should be the answer to for a balanced
// key: n / z each, the first n mod z letters one more.
std::vector<int> BalancedLetterCounts(int questionCount, int optionCount);

} // namespace boegen::grading
