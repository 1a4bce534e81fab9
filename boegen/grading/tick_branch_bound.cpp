/*
 * Searches for the strategy with the best chance of a score by depth-first branch and bound. The
 * constructor fills, from the last kind back to the first, tables of the best chance the remaining
 * questions can offer. Improve then starts from a known strategy, extends a distribution of points
 * question by question, and drops a branch when its distribution combined with the matching table
 * promises no real gain. Points are counted in cells of step_ units, which must divide the units
 * of every outcome, since these are divided without rounding.
 */
#include "tick_branch_bound.h"

#include "denormals_off.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numeric>

namespace boegen::grading {

namespace {

// The walk keeps a partial distribution per depth and choice, the tables
// one per kind, choice and remainder: both stay below this many cells.
constexpr double kMostWalkCells = 3e6;
// The walk goes at most this deep.
constexpr int kMostWalkedQuestions = 80;
// A branch must promise this much more than the best known to be walked.
constexpr long double kPromise = 1e-9L;
// Chances below this are left to the other bounds (underflow).
constexpr long double kSmallestWalked = 1e-250L;

} // namespace

// The chance of at least x more cells. Only the values between the certain and the impossible are
// stored, the first being for lowest + 1.
double TickBranchAndBound::Table::At(std::int64_t x) const
{
    if (x <= lowest)
        return 1.0;
    if (x > highest)
        return 0.0;
    return chances[static_cast<std::size_t>(x - lowest - 1)];
}

// Estimates the memory of the tables and of the walk separately. One kind of 20 questions with 4
// choices and a span of 5 cells: width 101, 4 · 21 tables, so 8484 cells for each of the two. The
// constructor does not check this itself.
bool TickBranchAndBound::Fits(const std::vector<AlikeQuestions>& kinds)
{
    const std::int64_t step = CommonStep(kinds);
    int questions = 0;
    std::int64_t width = 1;
    double tables = 0.0;
    std::size_t mostChoices = 1;
    for (const AlikeQuestions& kind : kinds) {
        const KindSpan span = SpanOf(kind);
        width += (span.highest - span.lowest) / step * kind.count;
        questions += kind.count;
        mostChoices = std::max(mostChoices, kind.choices.size());
        tables += static_cast<double>(kind.choices.size()) * (kind.count + 1);
    }
    const double cells = static_cast<double>(width);
    return questions <= kMostWalkedQuestions && tables * cells <= kMostWalkCells
        && (questions + 1.0) * static_cast<double>(mostChoices) * cells <= kMostWalkCells;
}

TickBranchAndBound::TickBranchAndBound(const std::vector<AlikeQuestions>& kinds)
    : kinds_(kinds), step_(CommonStep(kinds))
{
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        for (int i = 0; i < kinds_[k].count; ++i) {
            kindOf_.push_back(k);
            leftInKind_.push_back(kinds_[k].count - 1 - i);
        }

    const DenormalsOff denormalsOff;
    // Sized once before the loop, so that `next`, which points into the tables of the following
    // kind, stays valid.
    tables_.resize(kinds_.size());
    const Table* next = &none_;
    for (std::size_t k = kinds_.size(); k-- > 0;) {
        const AlikeQuestions& kind = kinds_[k];
        const std::size_t choices = kind.choices.size();
        tables_[k].assign(choices, std::vector<Table>(static_cast<std::size_t>(kind.count) + 1));
        // With no question of this kind left, what remains is the following kinds, whatever choice
        // came last.
        for (std::size_t c = 0; c < choices; ++c)
            tables_[k][c][0] = *next;
        for (int r = 1; r <= kind.count; ++r) {
            // An entry for c covers choices c and later: either c is taken now, leaving r − 1
            // questions, or c is skipped for good, which is entry c + 1 for the same r. Hence r
            // runs upwards and c downwards.
            for (std::size_t c = choices; c-- > 0;) {
                const Table& before = tables_[k][c][static_cast<std::size_t>(r - 1)];
                const QuestionOutcomes& outcomes = kind.choices[c].outcomes;
                Table expected;
                expected.lowest = before.lowest + outcomes.front().units / step_;
                expected.highest = before.highest + outcomes.back().units / step_;
                Table& table = tables_[k][c][static_cast<std::size_t>(r)];
                const Table* later = c + 1 < choices ? &tables_[k][c + 1][static_cast<std::size_t>(r)] : nullptr;
                table.lowest = later ? std::min(expected.lowest, later->lowest) : expected.lowest;
                table.highest = later ? std::max(expected.highest, later->highest) : expected.highest;
                table.chances.assign(static_cast<std::size_t>(std::max<std::int64_t>(table.highest - table.lowest, 0)),
                                     0.0);
                for (std::int64_t x = table.lowest + 1; x <= table.highest; ++x) {
                    double sum = 0.0;
                    for (const UnitsChance& outcome : outcomes)
                        sum += static_cast<double>(outcome.probability.value()) * before.At(x - outcome.units / step_);
                    // Taken for each x on its own, so the tables let the guesser react to his
                    // points; they bound fixed strategies from above.
                    if (later)
                        sum = std::max(sum, later->At(x));
                    table.chances[static_cast<std::size_t>(x - table.lowest - 1)] = sum;
                }
            }
        }
        next = &tables_[k][0][static_cast<std::size_t>(kind.count)];
    }
}

// The table for what follows `question` once it is answered with `first`. Within a kind later
// questions may not go back to an earlier choice; the next kind starts again from choice 0.
const TickBranchAndBound::Table& TickBranchAndBound::Remainder(std::size_t question, std::size_t first) const
{
    const std::size_t k = kindOf_[question];
    if (leftInKind_[question] > 0)
        return tables_[k][first][static_cast<std::size_t>(leftInKind_[question])];
    if (k + 1 < kinds_.size())
        return tables_[k + 1][0][static_cast<std::size_t>(kinds_[k + 1].count)];
    return none_;
}

// `chance` must be the chance of `counts`, as both are returned unchanged if nothing better turns
// up. `proven` means the walk ran to its end, so no strategy beats the result by more than the
// relative margin kPromise.
TickBranchAndBound::Result TickBranchAndBound::Improve(std::int64_t units, long double chance, const TickCounts& counts,
                                                       double budget) const
{
    Result result{false, chance, counts};
    if (chance < kSmallestWalked || kindOf_.empty())
        return result;
    const DenormalsOff denormalsOff;
    // Rounded up, since totals are whole cells: with a step of 2, at least 7 units means 4 cells
    // and at least −7 means −3.
    const std::int64_t target = units >= 0 ? (units + step_ - 1) / step_ : -((-units) / step_);
    const std::size_t questions = kindOf_.size();
    double spent = 0.0;
    bool cut = false;

    // A partial distribution: chance of each total from `lowest` cells on.
    struct Partial {
        std::int64_t lowest = 0;
        std::vector<double> cells;
    };
    // For each total so far, its chance times the best chance of making up the rest.
    const auto boundOf = [&](const Partial& partial, const Table& rest) {
        long double sum = 0.0L;
        for (std::size_t i = 0; i < partial.cells.size(); ++i)
            if (partial.cells[i] != 0.0)
                sum += partial.cells[i] * rest.At(target - partial.lowest - static_cast<std::int64_t>(i));
        return sum;
    };
    // One set of buffers per depth. A deeper call writes only to deeper sets, so the partial
    // passed down by reference stays intact while siblings are still to be walked.
    std::vector<std::vector<Partial>> children(questions + 1);
    TickCounts current;
    for (const AlikeQuestions& kind : kinds_)
        current.emplace_back(kind.choices.size(), 0);
    Partial root;
    root.cells.assign(1, 1.0);

    std::function<void(std::size_t, const Partial&, std::size_t)> walk = [&](std::size_t q, const Partial& partial,
                                                                             std::size_t first) {
        const std::size_t k = kindOf_[q];
        const AlikeQuestions& kind = kinds_[k];
        std::vector<Partial>& mine = children[q];
        mine.resize(kind.choices.size());
        std::vector<std::pair<long double, std::size_t>> order;
        // Starting at `first` keeps the choices within a kind in ascending order, so each set of
        // counts is reached once: 3 alike questions with 2 choices give 4 cases, not 8.
        for (std::size_t c = first; c < kind.choices.size(); ++c) {
            const QuestionOutcomes& outcomes = kind.choices[c].outcomes;
            const std::int64_t low = outcomes.front().units / step_;
            const std::int64_t high = outcomes.back().units / step_;
            Partial& child = mine[c];
            child.lowest = partial.lowest + low;
            child.cells.assign(partial.cells.size() + static_cast<std::size_t>(high - low), 0.0);
            for (const UnitsChance& outcome : outcomes) {
                const double p = static_cast<double>(outcome.probability.value());
                double* to = child.cells.data() + (outcome.units / step_ - low);
                for (std::size_t i = 0; i < partial.cells.size(); ++i)
                    to[i] += partial.cells[i] * p;
            }
            spent += static_cast<double>(child.cells.size()) * (outcomes.size() + 1.0);
            order.push_back({boundOf(child, Remainder(q, c)), c});
        }
        // The most promising branch first: it tends to raise the best chance early, and the first
        // branch that fails the test below rules out all after it.
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [bound, c] : order) {
            if (bound <= result.chance * (1.0L + kPromise))
                break;
            ++current[k][c];
            // Tested before the budget, so a finished strategy is still taken when the budget is
            // spent.
            if (q + 1 == questions) {
                // The bound of a whole strategy is its chance.
                result.chance = bound;
                result.counts = current;
            } else if (spent > budget) {
                cut = true;
            } else {
                walk(q + 1, mine[c], leftInKind_[q] > 0 ? c : 0);
            }
            // Undone before the return as well, so `current` matches the path again at each level
            // on the way out.
            --current[k][c];
            if (cut)
                return;
        }
    };
    walk(0, root, 0);
    result.proven = !cut;
    return result;
}

} // namespace boegen::grading
