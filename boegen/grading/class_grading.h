#pragma once
// Grading a class: every student's points, grade and chance of reaching
// them by guessing, the guessing chance of each grade, and the item table.

#include "best_guess.h"
#include "core/real.h"
#include "guess_distribution.h"
#include "item_statistics.h"
#include "key_check.h"
#include "model/exam_definition.h"
#include "scoring_options.h"
#include "student_answers.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace boegen::grading {

// A result that the best guesser reaches at least this likely is flagged.
inline constexpr long double kGuessingFlagChance = 0.05L;
inline constexpr char kReachableByGuessingText[] = "durch Raten erreichbar";

struct StudentResult {
    int copy = 0;              // as in the answers
    std::int64_t units = 0;    // points of the scored questions on the grid, never below 0
    long double points = 0.0L; // units / unitsPerPoint
    QString pointsText;        // as PointsText: "17,5", "17,86 (17 6/7)"
    long double maximumPoints = 0.0L;
    std::vector<int> unscoredQuestions; // from 1: a doubtful box waits for the teacher
    bool provisional = false;           // some question is unscored: points and grade may still change
    int gradeIndex = 0;                 // into the grade table, 0 = "sehr gut"
    QString grade;
    // Chance of the best guesser (see best_guess.h) to reach at least these
    // points, and how that guesser goes about it.
    GuessChance guess;
    bool guessPending = false;        // still being computed (the window's grading); guess is not set
    bool reachableByGuessing = false; // guess.MayReach(5 %)
};

struct GradeChance {
    QString grade;
    long double minimumPoints = 0.0L; // as in the table
    std::int64_t minimumUnits = 0;    // the fewest units on the score grid that reach it
    QString minimumPointsText;        // those units as points: "27", "13,08"
    GuessChance guess;                // the best guesser's chance to reach it
    bool guessPending = false;
};

struct ClassGrading {
    QString error; // German; when set, nothing else is filled in
    ScoringOptions options;
    int unitsPerPoint = 1;
    long double maximumPoints = 0.0L;
    std::vector<StudentResult> students; // in the order of the answers
    std::vector<GradeChance> grades;     // one per row of the grade table
    int passIndex = 0;                   // into grades: the lowest grade that passes
    KeyPatterns keyPatterns;             // the real key against constant patterns, blank and all
    std::vector<ItemStatistics> items;
    // A guesser who answers everything, for ExpectedStudentsByScore.
    std::optional<GuessDistribution> guessing;
};

// The key must be complete, within the options and (with one right answer)
// one option per question; a German message naming the questions, or empty.
QString CheckKey(const model::ExamDefinition& definition);

// Grades every student's answers, every chance included. Bad input (no or
// incomplete key, bad scoring options, a grade table that does not fall,
// answers of another shape) gives only the German message in `error`.
ClassGrading GradeClass(const model::ExamDefinition& definition, const ScoringOptions& options,
                        const std::vector<StudentAnswers>& answers);

// The same, with the chances `bestGuess` knows already (for this
// definition and these options), or none; the others are pending, for a
// window that computes them in another thread.
ClassGrading GradeClassWithKnownChances(const model::ExamDefinition& definition, const ScoringOptions& options,
                                        const std::vector<StudentAnswers>& answers, const BestGuess& bestGuess);
ClassGrading GradeClassWithoutChances(const model::ExamDefinition& definition, const ScoringOptions& options,
                                      const std::vector<StudentAnswers>& answers);
// Every score of the grading whose chance is pending.
std::vector<std::int64_t> PendingScores(const ClassGrading& grading);
// Fills in the pending chances that `bestGuess` knows; true when none is left pending.
bool FillKnownChances(ClassGrading& grading, const BestGuess& bestGuess);

// The pass grade's entry.
const GradeChance& PassGrade(const ClassGrading& grading);

} // namespace boegen::grading
