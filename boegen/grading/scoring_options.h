#pragma once
// How the teacher wants the answers scored: for several right answers
// either weighed ticks or all-or-nothing, and an optional penalty for a
// wrong answer when each question has one right answer.
//
// Both rules for several right answers give a blank and a fully ticked
// question 0 points whenever it has right and wrong options, and random
// ticking about 0 points on average before the floor: not answering never
// earns points.

#include "model/exam_definition.h"

#include <QString>

#include <optional>

namespace boegen::grading {

enum class SeveralRightScoring {
    // One point when the ticks are exactly the right options, else none.
    AllOrNothing,
    // Each right tick earns 1/k of the question's point, each wrong tick
    // costs 1/(z − k), k the question's right options of z; a question never
    // below 0.
    WeighedTicks,
};

// A wrong answer costs numerator/denominator of a point. Kept as a fraction
// so that every score lies on a grid of 1/denominator points and the
// guessing distribution needs no floating keys.
struct PenaltyFraction {
    int numerator = 0;
    int denominator = 1;

    bool operator==(const PenaltyFraction&) const = default;
};

inline constexpr int kMaxPenaltyDenominator = 100;

// A file that never stored a scoring is graded with these defaults:
// all-or-nothing, no penalty.
struct ScoringOptions {
    SeveralRightScoring severalRight = SeveralRightScoring::AllOrNothing;
    PenaltyFraction wrongAnswerPenalty; // only for AnswerMode::OneRight

    bool operator==(const ScoringOptions&) const = default;
};

// A German message for options that cannot be used with this mode (penalty
// outside 0 … 1, denominator outside 1 … 100, a penalty with several right
// answers), or an empty text.
QString CheckScoringOptions(const ScoringOptions& options, model::AnswerMode mode);
// The same for a test: a penalty needs a question with one right answer
// (it counts for those only where the kinds mix).
QString CheckScoringOptions(const ScoringOptions& options, const model::ExamDefinition& definition);
// The options that count for the test: no penalty without a question of
// one right answer.
ScoringOptions ScoringFor(const ScoringOptions& options, const model::ExamDefinition& definition);

// Reads a penalty as the teacher types it: "0", "1/3", "0,25", "0.5", "1".
// At most two decimals, so that it stays a fraction with a denominator up to
// 100. The fraction comes back in lowest terms.
struct PenaltyReading {
    bool ok = false;
    PenaltyFraction penalty;
    QString error;
};
PenaltyReading ReadPenalty(const QString& text);

// "0", "1/3", "1/4", "1".
QString PenaltyText(PenaltyFraction penalty);

// The rule's short name on the command line and in the file:
// "alles-oder-nichts", "kreuze".
QString SeveralRightName(SeveralRightScoring scoring);
std::optional<SeveralRightScoring> SeveralRightFromName(const QString& name);

// The scoring in words for every output: "Bewertung: …".
QString ScoringDescription(const ScoringOptions& options, model::AnswerMode mode);
// For a test: where one and several right answers mix, both rules, each
// named for its questions.
QString ScoringDescription(const ScoringOptions& options, const model::ExamDefinition& definition);

} // namespace boegen::grading
