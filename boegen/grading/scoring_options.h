#pragma once
// How the teacher wants the answers scored: per-option share or
// all-or-nothing for several right answers, and an optional penalty for a
// wrong answer when each question has one right answer.

#include "model/exam_definition.h"

#include <QString>

namespace boegen::grading {

enum class SeveralRightScoring {
    PerOption,    // a question's points: the share of its options judged right
    AllOrNothing, // one point when every option is judged right, else none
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

struct ScoringOptions {
    SeveralRightScoring severalRight = SeveralRightScoring::PerOption;
    PenaltyFraction wrongAnswerPenalty; // only for AnswerMode::OneRight

    bool operator==(const ScoringOptions&) const = default;
};

// A German message for options that cannot be used with this mode (penalty
// outside 0 … 1, denominator outside 1 … 100, a penalty with several right
// answers), or an empty text.
QString CheckScoringOptions(const ScoringOptions& options, model::AnswerMode mode);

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

} // namespace boegen::grading
