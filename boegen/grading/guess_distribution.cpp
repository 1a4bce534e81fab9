#include "guess_distribution.h"

#include "core/guess_probability.h"
#include "exam_scorer.h"
#include "question_outcomes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace boegen::grading {

namespace {

using numeric::Real;

bool SameOutcomes(const QuestionOutcomes& a, const QuestionOutcomes& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].units != b[i].units || a[i].probability != b[i].probability)
            return false;
    return true;
}

// Right (1 unit) or not (0 units) in every question with the same chance.
bool OneBinomial(const std::vector<QuestionOutcomes>& questions)
{
    if (questions.empty())
        return false;
    const QuestionOutcomes& first = questions.front();
    if (first.size() != 2 || first[0].units != 0 || first[1].units != 1)
        return false;
    return std::all_of(questions.begin(), questions.end(),
                       [&first](const QuestionOutcomes& q) { return SameOutcomes(q, first); });
}

// The fewest and the most units a question can give; 0 is always among them.
std::pair<int, int> UnitsRange(const QuestionOutcomes& question)
{
    int low = 0;
    int high = 0;
    for (const UnitsChance& outcome : question) {
        low = std::min(low, outcome.units);
        high = std::max(high, outcome.units);
    }
    return {low, high};
}

} // namespace

GuessDistribution::GuessDistribution(const std::vector<QuestionOutcomes>& questions, int unitsPerPoint)
    : unitsPerPoint_(unitsPerPoint)
{
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (const QuestionOutcomes& question : questions) {
        const auto [low, high] = UnitsRange(question);
        lowest += low;
        highest += high;
    }

    // sum[i] is the chance of a total of (lowest + i) units; after each
    // question only the totals from its running lowest to highest occur.
    const std::size_t width = static_cast<std::size_t>(highest - lowest + 1);
    std::vector<Real> sum(width, Real(0.0L));
    std::vector<Real> next(width, Real(0.0L));
    sum[static_cast<std::size_t>(-lowest)] = 1.0L;
    std::int64_t from = -lowest;
    std::int64_t to = -lowest;
    for (const QuestionOutcomes& question : questions) {
        const auto [low, high] = UnitsRange(question);
        const std::int64_t nextFrom = from + low;
        const std::int64_t nextTo = to + high;
        std::fill(next.begin() + nextFrom, next.begin() + nextTo + 1, Real(0.0L));
        for (std::int64_t i = from; i <= to; ++i) {
            const Real here = sum[static_cast<std::size_t>(i)];
            if (here == Real(0.0L))
                continue;
            for (const UnitsChance& outcome : question)
                next[static_cast<std::size_t>(i + outcome.units)] += here * outcome.probability;
        }
        std::swap(sum, next);
        from = nextFrom;
        to = nextTo;
    }

    // A negative total counts as 0.
    probabilities_.assign(static_cast<std::size_t>(std::max<std::int64_t>(highest, 0) + 1), Real(0.0L));
    for (std::size_t i = 0; i < width; ++i) {
        const std::int64_t total = lowest + static_cast<std::int64_t>(i);
        probabilities_[static_cast<std::size_t>(std::max<std::int64_t>(total, 0))] += sum[i];
    }

    atLeast_.assign(probabilities_.size(), Real(0.0L));
    fromBinomialTail_ = OneBinomial(questions);
    if (fromBinomialTail_) {
        const int n = static_cast<int>(questions.size());
        const Real q = questions.front()[1].probability;
        for (int k = 0; k <= n; ++k)
            atLeast_[static_cast<std::size_t>(k)] = numeric::GuessAtLeastProbability(k, n, q);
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

GuessDistribution AnsweringEverything(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    const ExamScorer scorer(definition, options);
    std::vector<QuestionOutcomes> questions;
    questions.reserve(definition.key.size());
    for (int question = 1; question <= definition.questionCount; ++question) {
        const QuestionScorer& of = scorer.Of(question);
        if (of.Mode() == model::AnswerMode::OneRight)
            questions.push_back(OneOptionAtRandom(of, of.OptionCount()));
        else
            questions.push_back(
                EachBoxWithChance(of, of.OptionCount(), definition.key[static_cast<std::size_t>(question - 1)], 0.5L));
    }
    return GuessDistribution(questions, scorer.UnitsPerPoint());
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
