/*
 * Finds the best chance of reaching each positive score by trying every way to spread the choices
 * over alike questions. Try first weighs work and memory, then walks the questions depth first,
 * folding the outcomes of each into the totals of those before it. At a complete strategy the
 * totals become tail chances, and each score cell keeps the strategy that does best there. AtLeast
 * afterwards only looks up a cell, so one walk answers every score.
 */
#include "tick_enumeration.h"

#include "question_outcomes.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>

namespace boegen::grading {

namespace {

// Arrays of every depth held at once stay below this many cells.
constexpr double kMostCells = 4e6;
// Chances this close count as equal; the simpler strategy is named.
constexpr long double kSameChance = 1e-12L;

struct TotalsShape {
    std::int64_t step = 0;
    std::int64_t lowest = 0;  // units
    std::int64_t highest = 0; // units
    int questions = 0;
    double outcomesPerQuestion = 0.0;
};

// Bounds and grid used by both Cost and Try. Figures of a kind are multiplied by its count, so
// outcomesPerQuestion ends as an average over questions, not over kinds.
TotalsShape TotalsShapeOf(const std::vector<AlikeQuestions>& kinds)
{
    TotalsShape shape;
    for (const AlikeQuestions& kind : kinds) {
        const KindSpan span = SpanOf(kind);
        shape.lowest += static_cast<std::int64_t>(span.lowest) * kind.count;
        shape.highest += static_cast<std::int64_t>(span.highest) * kind.count;
        shape.questions += kind.count;
        shape.outcomesPerQuestion += span.outcomes * kind.count;
    }
    // Cost, Try and AtLeast divide by this step, so it must be above 0 and divide the units of
    // every outcome.
    shape.step = CommonStep(kinds);
    if (shape.questions > 0)
        shape.outcomesPerQuestion /= shape.questions;
    return shape;
}

// Measures how simple a strategy is by the number of different choices in use, kind by kind: {{2,
// 0, 1}, {0, 3}} gives 3.
int UsedSlots(const TickCounts& counts)
{
    int used = 0;
    for (const std::vector<int>& row : counts)
        used += static_cast<int>(std::count_if(row.begin(), row.end(), [](int count) { return count > 0; }));
    return used;
}

} // namespace

double EveryStrategy::Cost(const std::vector<AlikeQuestions>& kinds)
{
    const TotalsShape shape = TotalsShapeOf(kinds);
    const double width = static_cast<double>((shape.highest - shape.lowest) / shape.step + 1);
    double leaves = 1.0;
    double nodes = 0.0;
    for (const AlikeQuestions& kind : kinds) {
        const int choices = static_cast<int>(kind.choices.size());
        double partial = 0.0;
        // One walk node per multiset of `depth` choices: 2 questions with 3 choices give 3 + 6 = 9
        // nodes, and the 6 deepest carry on into the next kind.
        for (int depth = 1; depth <= kind.count; ++depth)
            partial += static_cast<double>(Choose(depth + choices - 1, choices - 1));
        nodes += leaves * partial;
        leaves *= static_cast<double>(Choose(kind.count + choices - 1, choices - 1));
    }
    // A node is charged half the width for each outcome; a leaf goes over the width twice, once
    // for the tails and once to compare.
    return nodes * width / 2.0 * shape.outcomesPerQuestion + leaves * width * 2.0;
}

std::optional<EveryStrategy> EveryStrategy::Try(const std::vector<AlikeQuestions>& kinds, double budget)
{
    const TotalsShape shape = TotalsShapeOf(kinds);
    const std::int64_t width = (shape.highest - shape.lowest) / shape.step + 1;
    // The stack below takes width × (questions + 1) cells, so memory is bounded as well as time.
    if (Cost(kinds) > budget || static_cast<double>(width) * (shape.questions + 1) > kMostCells)
        return std::nullopt;

    EveryStrategy every;
    every.step_ = shape.step;
    const std::int64_t topCell = std::max<std::int64_t>(shape.highest / shape.step, 0);
    every.chance_.assign(static_cast<std::size_t>(topCell + 1), 0.0L);
    every.strategyOf_.assign(every.chance_.size(), 0);

    std::vector<std::size_t> kindOf;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        kindOf.insert(kindOf.end(), static_cast<std::size_t>(kinds[k].count), k);
    const std::size_t questions = kindOf.size();
    // stack[q][i]: chance of a total of (lowest + i·step) units after q questions.
    std::vector<std::vector<long double>> stack(questions + 1,
                                                std::vector<long double>(static_cast<std::size_t>(width)));
    // With lowest −4, highest 10 and step 2 the width is 8, 0 units sit at index 2, and cell 5 (10
    // units) is index 7, the last.
    const std::int64_t origin = -shape.lowest / shape.step; // the index of 0 units
    stack[0][static_cast<std::size_t>(origin)] = 1.0L;
    TickCounts counts;
    for (const AlikeQuestions& kind : kinds)
        counts.emplace_back(kind.choices.size(), 0);
    std::vector<long double> tail(static_cast<std::size_t>(width));

    const auto leaf = [&](std::int64_t from, std::int64_t to) {
        const std::vector<long double>& totals = stack[questions];
        long double running = 0.0L;
        for (std::int64_t i = to; i >= from; --i) {
            running += totals[static_cast<std::size_t>(i)];
            tail[static_cast<std::size_t>(i)] = running;
        }
        bool stored = false;
        const int ownSlots = UsedSlots(counts);
        for (std::int64_t cell = 1; cell <= topCell; ++cell) {
            const std::int64_t i = cell + origin;
            if (i > to)
                break;
            // At or below the lowest total of this strategy success is certain, so 1 is used
            // instead of a sum with rounding errors.
            const long double chance = i <= from ? 1.0L : tail[static_cast<std::size_t>(i)];
            long double& best = every.chance_[static_cast<std::size_t>(cell)];
            const bool better = chance > best * (1.0L + kSameChance);
            // A chance of 0 never counts as a tie, which also keeps the comparison below from
            // looking up a strategy before one is stored for the cell.
            const bool same = !better && chance >= best * (1.0L - kSameChance) && chance > 0.0L;
            if (!better
                && !(same
                     && ownSlots < UsedSlots(every.strategies_[every.strategyOf_[static_cast<std::size_t>(cell)]])))
                continue;
            // One copy of the counts serves all the cells won by this leaf.
            if (!stored) {
                every.strategies_.push_back(counts);
                stored = true;
            }
            // A simpler strategy may win a tie with a slightly smaller chance; keeping the larger
            // value stops a run of ties from lowering the best.
            best = std::max(best, chance);
            every.strategyOf_[static_cast<std::size_t>(cell)] = every.strategies_.size() - 1;
        }
    };

    std::function<void(std::size_t, std::int64_t, std::int64_t, std::size_t)> walk =
        [&](std::size_t q, std::int64_t from, std::int64_t to, std::size_t firstChoice) {
            if (q == questions) {
                leaf(from, to);
                return;
            }
            const std::size_t k = kindOf[q];
            // Choices never fall within a kind, so each multiset is met once: 2 questions with 3
            // choices give 00, 01, 02, 11, 12, 22.
            const std::size_t start = q > 0 && kindOf[q - 1] == k ? firstChoice : 0;
            for (std::size_t c = start; c < kinds[k].choices.size(); ++c) {
                const QuestionOutcomes& outcomes = kinds[k].choices[c].outcomes;
                // Relies on the outcomes being in rising order of units.
                const std::int64_t low = outcomes.front().units / shape.step;
                const std::int64_t high = outcomes.back().units / shape.step;
                std::vector<long double>& next = stack[q + 1];
                // A sibling branch may have left sums here. Only the window this branch can reach
                // is cleared, and nothing outside it is read further down.
                std::fill(next.begin() + from + low, next.begin() + to + high + 1, 0.0L);
                const std::vector<long double>& now = stack[q];
                for (const UnitsChance& outcome : outcomes) {
                    const long double chance = outcome.probability.value();
                    const std::int64_t shift = outcome.units / shape.step;
                    for (std::int64_t i = from; i <= to; ++i)
                        next[static_cast<std::size_t>(i + shift)] += now[static_cast<std::size_t>(i)] * chance;
                }
                ++counts[k][c];
                walk(q + 1, from + low, to + high, c);
                --counts[k][c];
            }
        };
    walk(0, origin, origin, 0);
    return every;
}

EveryStrategy::Best EveryStrategy::AtLeast(std::int64_t units) const
{
    // Rounds up to a multiple of the step: 7 units at step 3 become cell 3, which is 9 units.
    const std::int64_t cell = (units + step_ - 1) / step_;
    if (cell <= 0 || cell >= static_cast<std::int64_t>(chance_.size()))
        return {0.0L, {}};
    return {chance_[static_cast<std::size_t>(cell)], strategies_[strategyOf_[static_cast<std::size_t>(cell)]]};
}

} // namespace boegen::grading
