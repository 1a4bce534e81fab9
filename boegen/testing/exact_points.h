#pragma once
// Points as the scoring rules state them, in exact fractions and written
// apart from the grading's scorer, to check it against: one right answer
// earns 1, a wrong answer costs the penalty, a blank 0; several right
// answers all-or-nothing earn 1 for exactly the right ticks, weighed ticks
// +1/k per right tick and −1/(z − k) per wrong one, a question never below
// 0; the test never below 0.

#include "model/exam_definition.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

namespace boegen::testsupport {

struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    Fraction() = default;
    Fraction(std::int64_t n, std::int64_t d = 1) : numerator(n), denominator(d)
    {
        const std::int64_t divisor = std::gcd(numerator, denominator);
        if (divisor > 1) {
            numerator /= divisor;
            denominator /= divisor;
        }
        if (denominator < 0) {
            numerator = -numerator;
            denominator = -denominator;
        }
    }
    Fraction operator+(const Fraction& other) const
    {
        return {numerator * other.denominator + other.numerator * denominator, denominator * other.denominator};
    }
    Fraction operator-(const Fraction& other) const { return *this + Fraction(-other.numerator, other.denominator); }
    bool operator<(const Fraction& other) const
    {
        return numerator * other.denominator < other.numerator * denominator;
    }
    bool operator==(const Fraction& other) const = default;
    // The fraction as whole units of 1/unitsPerPoint; requires that it is one.
    bool IsUnits(std::int64_t units, int unitsPerPoint) const
    {
        return units * denominator == numerator * unitsPerPoint;
    }
};

struct ExactScoring {
    Fraction penalty;          // of a wrong answer to a question with one right answer
    bool weighedTicks = false; // else all-or-nothing for several right answers
};

inline Fraction ExactQuestionPoints(const model::QuestionShape& shape, model::OptionSet key, model::OptionSet marked,
                                    const ExactScoring& scoring)
{
    const unsigned all = (1u << shape.optionCount) - 1u;
    marked &= static_cast<model::OptionSet>(all);
    if (shape.mode == model::AnswerMode::OneRight) {
        if (marked == 0)
            return 0;
        return marked == key ? Fraction(1) : Fraction(0) - scoring.penalty;
    }
    if (!scoring.weighedTicks)
        return marked == key ? 1 : 0;
    const int k = std::popcount(static_cast<unsigned>(key));
    const int wrong = shape.optionCount - k;
    const int rightTicks = std::popcount(static_cast<unsigned>(marked & key));
    const int wrongTicks = std::popcount(static_cast<unsigned>(marked & ~key & all));
    Fraction points(rightTicks, k);
    if (wrong > 0)
        points = points - Fraction(wrongTicks, wrong);
    return points < Fraction(0) ? Fraction(0) : points;
}

// marked: one set of ticks per question.
inline Fraction ExactTestPoints(const model::ExamDefinition& definition, const std::vector<model::OptionSet>& marked,
                                const ExactScoring& scoring)
{
    Fraction total;
    for (int question = 1; question <= definition.questionCount; ++question)
        total = total
            + ExactQuestionPoints(definition.ShapeOf(question), definition.key[static_cast<std::size_t>(question - 1)],
                                  marked[static_cast<std::size_t>(question - 1)], scoring);
    return total < Fraction(0) ? Fraction(0) : total;
}

} // namespace boegen::testsupport
