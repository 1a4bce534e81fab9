/*
 * Turns the outcome lists of independently guessed questions into the chance of each total score,
 * and from that the chance of reaching at least a score. Both constructors fill probabilities_
 * before atLeast_, since the tails take their size, and mostly their values, from it; after that
 * Exactly and AtLeast only look up. AnsweringEverything builds the lists for an exam and chooses
 * between the scorer's own grid and whole points. ExpectedStudentsByScore scales a finished
 * distribution to a class.
 */
#include "guess_distribution.h"

#include "core/guess_probability.h"
#include "exam_scorer.h"
#include "guess_questions.h"
#include "question_outcomes.h"
#include "tick_evaluator.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>

namespace boegen::grading {

namespace {

using numeric::Real;

// Cells of the score grid times questions (times questions again: the
// convolution's work) beyond which the chart's guesser is convolved in
// double precision on the two coarse grids of the tick evaluator.
constexpr double kFineGridWork = 2e6;

// Compares entry by entry, so two lists with the same outcomes in a different order count as
// different; the tails are then summed instead of taken from the binomial.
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
    // The order is part of the condition: the constructor reads the chance of a right answer from
    // entry 1.
    if (first.size() != 2 || first[0].units != 0 || first[1].units != 1)
        return false;
    return std::all_of(questions.begin(), questions.end(),
                       [&first](const QuestionOutcomes& q) { return SameOutcomes(q, first); });
}

// The fewest and the most units a question can give; 0 is always among them.
std::pair<int, int> UnitsRange(const QuestionOutcomes& question)
{
    // Starting at 0 keeps low at or below 0 and high at or above 0, so the constructor's window of
    // possible totals only ever widens. Outcomes of 1 and 3 units give the range 0 to 3.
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
    std::vector<long double> sum(width, 0.0L);
    std::vector<long double> next(width, 0.0L);
    // Index -lowest stands for a total of 0, the only total before the first question. Two
    // questions of -1 or 2 units at 1/2 each give lowest -2 and seven cells: the start is index 2,
    // the first question fills indexes 1 and 4, the second 0, 3 and 6, which are the totals -2, 1
    // and 4 with chances 1/4, 1/2 and 1/4.
    sum[static_cast<std::size_t>(-lowest)] = 1.0L;
    std::int64_t from = -lowest;
    std::int64_t to = -lowest;
    for (const QuestionOutcomes& question : questions) {
        const auto [low, high] = UnitsRange(question);
        const std::int64_t nextFrom = from + low;
        const std::int64_t nextTo = to + high;
        // After a swap next still holds an older state, so the cells about to be added to must be
        // cleared. Clearing just the window is enough, because the loop below reads only from … to
        // and the last window covers the full width.
        std::fill(next.begin() + nextFrom, next.begin() + nextTo + 1, 0.0L);
        for (const UnitsChance& outcome : question) {
            const long double chance = outcome.probability.value();
            long double* target = next.data() + outcome.units;
            for (std::int64_t i = from; i <= to; ++i)
                target[i] += sum[static_cast<std::size_t>(i)] * chance;
        }
        std::swap(sum, next);
        from = nextFrom;
        to = nextTo;
    }

    // A negative total counts as 0.
    probabilities_.assign(static_cast<std::size_t>(std::max<std::int64_t>(highest, 0) + 1), Real(0.0L));
    // Adds rather than assigns, because several negative totals can land in slot 0 together with
    // the true 0. The totals -2, 1 and 4 above become slots 0, 1 and 4.
    for (std::size_t i = 0; i < width; ++i) {
        const std::int64_t total = lowest + static_cast<std::int64_t>(i);
        probabilities_[static_cast<std::size_t>(std::max<std::int64_t>(total, 0))] += sum[i];
    }

    fromBinomialTail_ = OneBinomial(questions);
    // With at most 1 unit a question, probabilities_ has n + 1 slots, so k from 0 to n fills each
    // tail. Only the tails come from the binomial; Exactly still reads the convolution.
    if (fromBinomialTail_) {
        atLeast_.assign(probabilities_.size(), Real(0.0L));
        const int n = static_cast<int>(questions.size());
        const Real q = questions.front()[1].probability;
        for (int k = 0; k <= n; ++k)
            atLeast_[static_cast<std::size_t>(k)] = numeric::GuessAtLeastProbability(k, n, q);
    } else {
        SumTails();
    }
}

// Takes the chances as given, indexed by total, and does not scale them to add up to 1. The tails
// are always summed here, even if the chances came from a binomial.
GuessDistribution::GuessDistribution(std::vector<long double> chances, int unitsPerPoint)
    : unitsPerPoint_(unitsPerPoint)
{
    probabilities_.assign(chances.begin(), chances.end());
    // An empty list becomes a certain total of 0, which keeps MaximumUnits from being -1.
    if (probabilities_.empty())
        probabilities_.push_back(1.0L);
    SumTails();
}

void GuessDistribution::SumTails()
{
    // From the top, so the small chances are added first.
    atLeast_.assign(probabilities_.size(), Real(0.0L));
    // Chances 1/4, 1/2, 0, 0, 1/4 give tails of 1/4 at 4, 3 and 2 units, 3/4 at 1 and 1 at 0.
    long double tail = 0.0L;
    for (std::size_t i = probabilities_.size(); i-- > 0;) {
        tail += probabilities_[i].value();
        atLeast_[i] = tail;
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
    // Answered without the table, so the result is exactly 1 even where the summed tail is off by
    // rounding.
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
    // Alike questions as one kind with one choice, for the fine grid.
    std::map<std::tuple<model::AnswerMode, int, model::OptionSet>, std::size_t> kindOf;
    std::vector<AlikeQuestions> kinds;
    std::int64_t highest = 0; // the most units of any one question
    bool oneRightOnly = true;
    for (int question = 1; question <= definition.questionCount; ++question) {
        const QuestionScorer& of = scorer.Of(question);
        const model::OptionSet right = definition.key[static_cast<std::size_t>(question - 1)];
        if (of.Mode() == model::AnswerMode::OneRight) {
            questions.push_back(OneOptionAtRandom(of, of.OptionCount()));
        } else {
            questions.push_back(EachBoxWithChance(of, of.OptionCount(), right, 0.5L));
            oneRightOnly = false;
        }
        for (const UnitsChance& outcome : questions.back())
            highest = std::max<std::int64_t>(highest, outcome.units);
        // The key holds the exact set of right options, not just their number, so a kind's single
        // outcome list fits each of its questions.
        const auto kindKey = std::make_tuple(of.Mode(), of.OptionCount(), right);
        const auto found = kindOf.find(kindKey);
        if (found != kindOf.end()) {
            ++kinds[found->second].count;
            continue;
        }
        AlikeQuestions kind;
        kind.count = 1;
        // A copy is sorted, because SpanOf takes the first and last outcome as the extremes, while
        // the list in questions keeps its order for OneBinomial.
        QuestionOutcomes outcomes = questions.back();
        std::sort(outcomes.begin(), outcomes.end(),
                  [](const UnitsChance& a, const UnitsChance& b) { return a.units < b.units; });
        kind.choices.push_back({0, std::move(outcomes)});
        kindOf.emplace(kindKey, kinds.size());
        kinds.push_back(std::move(kind));
    }
    const auto n = static_cast<double>(questions.size());
    // About highest * n cells are visited for each of n questions. With 2520 units at most per
    // question, 28 questions make 1,975,680 and stay on the fine grid, while 29 make 2,119,320 and
    // go by whole points. Tests with only one-right questions stay on the fine grid at any size.
    if (oneRightOnly || static_cast<double>(highest) * n * n <= kFineGridWork)
        return GuessDistribution(questions, scorer.UnitsPerPoint());
    TickCounts counts;
    // Each kind has a single choice, so all its questions go to that one.
    for (const AlikeQuestions& kind : kinds)
        counts.push_back({kind.count});
    // By whole points, as the chart shows them.
    return GuessDistribution(
        TickEvaluator(kinds).WholePointChances(counts, scorer.UnitsPerPoint(), definition.questionCount), 1);
}

std::vector<ExpectedStudents> ExpectedStudentsByScore(const GuessDistribution& distribution, int classSize)
{
    std::vector<ExpectedStudents> expected;
    expected.reserve(static_cast<std::size_t>(distribution.MaximumUnits() + 1));
    const Real students = static_cast<long double>(classSize);
    // Every score gets an entry, even one with chance 0, and the numbers are averages that need
    // not be whole: 30 students at a chance of 1/4 give 7.5.
    for (std::int64_t units = 0; units <= distribution.MaximumUnits(); ++units)
        expected.push_back(
            {static_cast<long double>(units) / distribution.UnitsPerPoint(), students * distribution.Exactly(units)});
    return expected;
}

} // namespace boegen::grading
