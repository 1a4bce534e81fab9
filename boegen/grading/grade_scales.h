#pragma once
// Named grade scales and a grade table against guessing: every threshold
// as whole points on the score grid with its percent and the best
// guesser's chance, and a proposal of the lowest whole-point thresholds
// that the best guesser reaches with at most a chance the teacher sets.

#include "best_guess.h"
#include "model/exam_definition.h"
#include "scoring_options.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace boegen::grading {

struct ScaleGrade {
    QString grade;
    int percent = 0; // minimum share of the points
};

struct GradeScale {
    QString name;                   // on the command line: "standard", "kammer", "oberstufe"
    QString title;                  // "Kammerschlüssel (92/81/67/50/30 %)"
    std::vector<ScaleGrade> grades; // from the best grade down; the last at 0 %
    int passIndex = 0;              // the lowest grade that passes
};

const std::vector<GradeScale>& GradeScales();
const GradeScale* FindGradeScale(const QString& name);

struct GradeThreshold {
    QString grade;
    std::int64_t units = 0; // the fewest units on the scorer's grid that reach it
    QString points;         // as PointsText: "27", "17,86 (17 6/7)"
    int percent = 0;        // of the maximum, rounded
    GuessChance guess;      // the best guesser's chance to reach it
};

struct GradeTableAgainstGuessing {
    QString error; // German; when set, nothing else is filled in
    int unitsPerPoint = 1;
    int passIndex = 0;
    std::vector<GradeThreshold> thresholds;
};

// The thresholds of a scale (percent of the questions) on the test's grid.
// The key must be complete and the options must suit the mode.
GradeTableAgainstGuessing ScaleAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                               const GradeScale& scale);

// The test's own table (as stored) on the test's grid.
GradeTableAgainstGuessing StoredTableAgainstGuessing(const model::ExamDefinition& definition,
                                                     const ScoringOptions& options);

// The proposal: from the pass mark up, each threshold the larger of the
// scale's and the lowest whole points the best guesser reaches with at most
// maxChance, each better grade at least a point above the next; the grades
// below the pass stay below it. An error when the test is too short for that.
GradeTableAgainstGuessing ProposeAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                                 const GradeScale& scale, long double maxChance);

// The same three with the test's BestGuess built already (for this
// definition and these options), which keeps what it computed.
GradeTableAgainstGuessing ScaleAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                               const GradeScale& scale, const BestGuess& best);
GradeTableAgainstGuessing StoredTableAgainstGuessing(const model::ExamDefinition& definition,
                                                     const ScoringOptions& options, const BestGuess& best);
GradeTableAgainstGuessing ProposeAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                                 const GradeScale& scale, long double maxChance, const BestGuess& best);

// The table as the test file stores it, or nothing when it has fewer than
// model::kMinGrades or more than model::kMaxGrades grades.
std::optional<model::GradeTable> StoredGrades(const GradeTableAgainstGuessing& table);

} // namespace boegen::grading
