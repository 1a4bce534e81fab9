#include "guess_distribution.h"

#include "core/guess_probability.h"
#include "question_scorer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace boegen::grading {

namespace {

using numeric::Real;

// The points of one guessed question as (units, probability).
using QuestionOutcomes = std::vector<std::pair<int, Real>>;

QuestionOutcomes GuessedQuestion(const QuestionScorer& scorer, int optionCount, model::AnswerMode mode,
                                 const ScoringOptions& options)
{
    const Real z = static_cast<long double>(optionCount);
    if (mode == model::AnswerMode::OneRight)
        return {{scorer.WrongUnits(), (z - 1.0L) / z}, {scorer.RightUnits(), Real(1.0L) / z}};

    const Real allSubsets = static_cast<long double>(1u << optionCount);
    if (options.severalRight == SeveralRightScoring::AllOrNothing)
        return {{0, (allSubsets - 1.0L) / allSubsets}, {1, Real(1.0L) / allSubsets}};

    QuestionOutcomes outcomes;
    long double choose = 1.0L; // C(z, k), exact for z ≤ 10
    for (int k = 0; k <= optionCount; ++k) {
        outcomes.emplace_back(k, Real(choose) / allSubsets);
        choose = choose * static_cast<long double>(optionCount - k) / static_cast<long double>(k + 1);
    }
    return outcomes;
}

} // namespace

GuessDistribution::GuessDistribution(int questionCount, int optionCount, model::AnswerMode mode,
                                     const ScoringOptions& options)
{
    const QuestionScorer scorer(mode, optionCount, options);
    unitsPerPoint_ = scorer.UnitsPerPoint();
    const QuestionOutcomes outcomes = GuessedQuestion(scorer, optionCount, mode, options);
    int lowest = 0;
    int highest = 0;
    for (const auto& [units, probability] : outcomes) {
        lowest = std::min(lowest, units);
        highest = std::max(highest, units);
    }

    // sum[i] is the chance of a total of (offset + i) units; after q
    // questions only the totals q·lowest … q·highest can occur.
    const std::int64_t offset = static_cast<std::int64_t>(questionCount) * lowest;
    const std::size_t width =
        static_cast<std::size_t>(static_cast<std::int64_t>(questionCount) * (highest - lowest) + 1);
    std::vector<Real> sum(width, Real(0.0L));
    std::vector<Real> next(width, Real(0.0L));
    sum[static_cast<std::size_t>(-offset)] = 1.0L;
    for (int question = 0; question < questionCount; ++question) {
        const std::int64_t from = static_cast<std::int64_t>(question) * lowest - offset;
        const std::int64_t to = static_cast<std::int64_t>(question) * highest - offset;
        const std::int64_t nextFrom = from + lowest;
        const std::int64_t nextTo = to + highest;
        std::fill(next.begin() + nextFrom, next.begin() + nextTo + 1, Real(0.0L));
        for (std::int64_t i = from; i <= to; ++i) {
            const Real here = sum[static_cast<std::size_t>(i)];
            for (const auto& [units, probability] : outcomes)
                next[static_cast<std::size_t>(i + units)] += here * probability;
        }
        std::swap(sum, next);
    }

    // A negative total counts as 0.
    const std::int64_t maximum = static_cast<std::int64_t>(questionCount) * highest;
    probabilities_.assign(static_cast<std::size_t>(maximum + 1), Real(0.0L));
    for (std::size_t i = 0; i < width; ++i) {
        const std::int64_t total = offset + static_cast<std::int64_t>(i);
        probabilities_[static_cast<std::size_t>(std::max<std::int64_t>(total, 0))] += sum[i];
    }

    atLeast_.assign(probabilities_.size(), Real(0.0L));
    fromBinomialTail_ = lowest == 0 && highest == 1;
    if (fromBinomialTail_) {
        const Real q = outcomes.back().second;
        for (int k = 0; k <= questionCount; ++k)
            atLeast_[static_cast<std::size_t>(k)] = numeric::GuessAtLeastProbability(k, questionCount, q);
    } else {
        // From the top, so the small chances are added first.
        Real tail = 0.0L;
        for (std::size_t i = probabilities_.size(); i-- > 0;) {
            tail += probabilities_[i];
            atLeast_[i] = tail;
        }
    }
}

numeric::Real GuessDistribution::Exactly(std::int64_t units) const
{
    if (units < 0 || units > MaximumUnits())
        return 0.0L;
    return probabilities_[static_cast<std::size_t>(units)];
}

numeric::Real GuessDistribution::AtLeast(std::int64_t units) const
{
    if (units <= 0)
        return 1.0L;
    if (units > MaximumUnits())
        return 0.0L;
    return atLeast_[static_cast<std::size_t>(units)];
}

std::vector<ExpectedStudents> ExpectedStudentsByScore(const GuessDistribution& distribution, int classSize)
{
    std::vector<ExpectedStudents> expected;
    expected.reserve(static_cast<std::size_t>(distribution.MaximumUnits() + 1));
    const Real students = static_cast<long double>(classSize);
    for (std::int64_t units = 0; units <= distribution.MaximumUnits(); ++units)
        expected.push_back(
            {static_cast<long double>(units) / distribution.UnitsPerPoint(), students * distribution.Exactly(units)});
    return expected;
}

} // namespace boegen::grading
