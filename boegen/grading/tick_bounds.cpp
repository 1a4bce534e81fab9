/*
 * Bounds from above the chance of reaching a score and proposes strategies near the best one.
 * CumulantOf tilts the outcomes of one choice; TickTilting adds these cumulants over the kinds,
 * once to minimise the Chernoff exponent and once to bisect for the tilt whose mean meets the
 * score. AdaptiveBound does its work in the constructor, folding in one question after another, so
 * that AtMost is a mere lookup. Both need the outcomes of a choice non-empty and in ascending
 * order of units, because front() and back() are taken as the extremes.
 */
#include "tick_bounds.h"

#include "denormals_off.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <set>

namespace boegen::grading {

namespace {

// Rounding in the bound's arithmetic is paid for by this much on top.
constexpr long double kRoundingAllowance = 1e-9L;
// Adaptive chances below this may have lost parts to underflow.
constexpr double kSmallestAdaptive = 1e-250;

// log E[e^(θ·units)] and its derivative (the tilted mean), without overflow.
struct Cumulant {
    long double value = 0.0L;
    long double mean = 0.0L;
};

// Exponents are taken relative to the pivot, so none is positive, and tilt · pivot is added back
// after the logarithm. Units −1 and 3 at one half each with tilt 0.5: pivot 3, weights 0.5 · e^−2
// ≈ 0.068 and 0.5, sum 0.568, value 1.5 + log 0.568 ≈ 0.934, mean ≈ 2.52.
Cumulant CumulantOf(const TickChoice& choice, double tilt)
{
    // Every weight at most 1 (the pivot is the outcome the tilt favours):
    // double precision is plenty and much quicker than 80 bits.
    const int pivot = tilt >= 0.0 ? choice.outcomes.back().units : choice.outcomes.front().units;
    double sum = 0.0;
    double weighted = 0.0;
    for (const UnitsChance& outcome : choice.outcomes) {
        const double weight =
            static_cast<double>(outcome.probability.value()) * std::exp(tilt * (outcome.units - pivot));
        sum += weight;
        weighted += weight * outcome.units;
    }
    return {static_cast<long double>(tilt) * pivot + std::log(sum), weighted / sum};
}

long double MeanOf(const TickChoice& choice)
{
    long double mean = 0.0L;
    for (const UnitsChance& outcome : choice.outcomes)
        mean += outcome.probability.value() * outcome.units;
    return mean;
}

// The index of the choice a guesser weighting by θ takes.
std::size_t ChoiceAt(const AlikeQuestions& kind, double tilt)
{
    std::size_t best = 0;
    long double bestScore = -std::numeric_limits<long double>::infinity();
    for (std::size_t c = 0; c < kind.choices.size(); ++c) {
        // κ(θ)/θ tends to the plain mean as θ goes to 0, so the mean takes its place there.
        // Dividing by a negative tilt reverses the order: the smallest κ then wins.
        const long double score =
            tilt == 0.0 ? MeanOf(kind.choices[c]) : CumulantOf(kind.choices[c], tilt).value / tilt;
        // The first choice needs its own test: with bestScore still −∞ the tolerance is +∞, their
        // sum is NaN and the comparison would fail. Near ties stay with the earlier choice, so
        // rounding does not flip the result.
        if (c == 0 || score > bestScore + 1e-12L * std::max(1.0L, std::fabs(bestScore))) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

TickTilting::TickTilting(const std::vector<AlikeQuestions>& kinds) : kinds_(kinds)
{
    for (const AlikeQuestions& kind : kinds_)
        highest_ += static_cast<std::int64_t>(SpanOf(kind).highest) * kind.count;
}

// Each row has its whole count in a single entry; AroundMean relies on this when it reads the
// choice back with max_element.
TickCounts TickTilting::PureAt(double tilt) const
{
    TickCounts counts;
    for (const AlikeQuestions& kind : kinds_) {
        std::vector<int> row(kind.choices.size(), 0);
        row[ChoiceAt(kind, tilt)] = kind.count;
        counts.push_back(std::move(row));
    }
    return counts;
}

// The choice is picked anew at each tilt, so the mean jumps where a kind switches from one choice
// to another.
double TickTilting::MeanAt(double tilt) const
{
    double mean = 0.0;
    for (const AlikeQuestions& kind : kinds_)
        mean += static_cast<double>(kind.count * CumulantOf(kind.choices[ChoiceAt(kind, tilt)], tilt).mean);
    return mean;
}

// Finds the minimum by the sign of the slope: bracket it by doubling, then bisect. The trivial
// scores are answered first: 1 for zero or less, 0 for more than highest_.
TickTilting::Bound TickTilting::Chernoff(std::int64_t units) const
{
    if (units <= 0)
        return {1.0L, 0.0};
    if (units > highest_)
        return {0.0L, 0.0};
    const long double target = static_cast<long double>(units);
    // f(θ) = −θT + Σ n·max κ(θ) is convex; its right slope at θ.
    const auto valueAndSlope = [&](double tilt) {
        long double value = -static_cast<long double>(tilt) * target;
        long double slope = -target;
        for (const AlikeQuestions& kind : kinds_) {
            Cumulant best{-std::numeric_limits<long double>::infinity(), 0.0L};
            for (const TickChoice& choice : kind.choices) {
                const Cumulant cumulant = CumulantOf(choice, tilt);
                // Among choices of equal value the one with the larger mean gives the slope to the
                // right. At tilt 0 this decides everything, since every κ is 0 there up to
                // rounding.
                const long double tolerance = 1e-15L * std::max(1.0L, std::fabs(cumulant.value));
                if (cumulant.value > best.value + tolerance
                    || (cumulant.value >= best.value - tolerance && cumulant.mean > best.mean))
                    best = cumulant;
            }
            value += kind.count * best.value;
            slope += kind.count * best.mean;
        }
        return std::make_pair(value, slope);
    };
    // Some choice of answers already averages `units` or more, so the exponent does not fall for θ
    // > 0 and its minimum is the trivial bound 1 at θ = 0.
    if (valueAndSlope(0.0).second >= 0.0L)
        return {1.0L, 0.0};
    double low = 0.0;
    double high = 1e-6;
    // The cap matters for a score of exactly highest_, which the tilted mean approaches only in
    // the limit. One question with 0 or 1 unit at one half each and T = 1: the exponent falls
    // towards log 0.5, so the bound nears the true chance 0.5.
    while (valueAndSlope(high).second < 0.0L && high < 1e6)
        high *= 2.0;
    for (int i = 0; i < 60 && high - low > 1e-9 * high; ++i) {
        const double middle = (low + high) / 2.0;
        (valueAndSlope(middle).second < 0.0L ? low : high) = middle;
    }
    // Any θ ≥ 0 gives a valid bound, so a bisection stopped early only makes the result a little
    // looser, not wrong.
    long double best = std::min(valueAndSlope(low).first, valueAndSlope(high).first);
    const long double atMost = std::exp(best) * (1.0L + kRoundingAllowance);
    return {std::min(1.0L, atMost), high};
}

std::vector<TickCounts> TickTilting::AroundMean(std::int64_t units) const
{
    // The tilted mean of the pure strategies grows with θ; find where it passes `units`.
    const double target = static_cast<double>(units);
    double low = 0.0;
    double high = 0.0;
    if (MeanAt(0.0) < target) {
        high = 1e-6;
        while (MeanAt(high) < target && high < 1e6) {
            low = high;
            high *= 2.0;
        }
    } else {
        // The mean at tilt 0 is already enough, so the search goes to negative tilts, where the
        // guesser turns careful. As on the other side, low is meant to end with a mean under the
        // target and high with one at or above it.
        low = -1e-6;
        while (MeanAt(low) >= target && low > -1e6) {
            high = low;
            low *= 2.0;
        }
    }
    for (int i = 0; i < 60 && high - low > 1e-9 * std::max(std::fabs(low), std::fabs(high)); ++i) {
        const double middle = (low + high) / 2.0;
        (MeanAt(middle) < target ? low : high) = middle;
    }
    const TickCounts below = PureAt(low);
    const TickCounts above = PureAt(high);
    std::vector<TickCounts> found{below, above};
    // Mixes of the two whose mean at the switch is `units`.
    const double switchTilt = (low + high) / 2.0;
    double meanBelow = 0.0;
    double meanAbove = 0.0;
    std::vector<std::size_t> differing;
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        // Reads back the single choice of the pure row. A kind with count 0 gives index 0 on both
        // sides and so does not count as differing.
        const auto from =
            static_cast<std::size_t>(std::max_element(below[k].begin(), below[k].end()) - below[k].begin());
        const auto to = static_cast<std::size_t>(std::max_element(above[k].begin(), above[k].end()) - above[k].begin());
        meanBelow += static_cast<double>(kinds_[k].count * CumulantOf(kinds_[k].choices[from], switchTilt).mean);
        meanAbove += static_cast<double>(kinds_[k].count * CumulantOf(kinds_[k].choices[to], switchTilt).mean);
        if (from != to)
            differing.push_back(k);
    }
    // Without a switch between the two ends there is nothing to mix, and the division below needs
    // a positive difference.
    if (differing.empty() || meanAbove <= meanBelow)
        return found;
    // The part of the differing questions to move to the upper choice. Means 20 and 30 with target
    // 23.6 give 0.36; of 10 questions that is 3.6, and the five shifts move 2, 3, 4, 5 and 5, the
    // set dropping the repeated mix.
    const double share = std::clamp((target - meanBelow) / (meanAbove - meanBelow), 0.0, 1.0);
    std::set<TickCounts> mixes;
    for (const double shift : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        TickCounts mix = below;
        for (const std::size_t k : differing) {
            const int count = kinds_[k].count;
            const double exact = share * count + shift;
            const int moved = std::clamp(
                shift < 0.0 ? static_cast<int>(std::floor(exact)) : static_cast<int>(std::ceil(exact)), 0, count);
            const auto from =
                static_cast<std::size_t>(std::max_element(below[k].begin(), below[k].end()) - below[k].begin());
            const auto to =
                static_cast<std::size_t>(std::max_element(above[k].begin(), above[k].end()) - above[k].begin());
            mix[k][from] = count - moved;
            mix[k][to] = moved;
        }
        mixes.insert(mix);
    }
    for (const TickCounts& mix : mixes)
        if (mix != below && mix != above)
            found.push_back(mix);
    return found;
}

AdaptiveBound::AdaptiveBound(const std::vector<AlikeQuestions>& kinds, double budget)
{
    std::int64_t span = 0;
    double outcomesPerQuestion = 0.0;
    int questions = 0;
    for (const AlikeQuestions& kind : kinds) {
        const KindSpan kindSpan = SpanOf(kind);
        span += static_cast<std::int64_t>(kindSpan.highest - kindSpan.lowest) * kind.count;
        // Every outcome of every choice, each question.
        outcomesPerQuestion += kindSpan.outcomes * static_cast<double>(kind.choices.size()) * kind.count;
        questions += kind.count;
    }
    // chances_ stays empty, which AtMost answers with 1: still an upper bound, though it says
    // nothing.
    if (questions == 0 || span == 0)
        return;
    outcomesPerQuestion /= questions;
    const std::int64_t grid = CommonStep(kinds);
    // Cells about half the span on average, each question every outcome of every choice.
    const auto costWith = [&](std::int64_t cell) {
        return static_cast<double>(questions) * static_cast<double>(span / cell) / 2.0 * outcomesPerQuestion;
    };
    // Coarsens by whole grid steps until the cost fits. For a budget of zero or more this ends at
    // the latest when a cell exceeds the span, as span / cell is then 0 in integers.
    cell_ = grid;
    while (costWith(cell_) > budget)
        cell_ += grid;

    // Points rounded up to whole cells: the bound can only grow.
    const auto cellsOf = [this](int units) {
        // Division truncates towards zero, so the signs need separate forms to round up: with
        // cells of 4 units, 7 becomes 2 and −7 becomes −1.
        const std::int64_t u = units;
        return u >= 0 ? (u + cell_ - 1) / cell_ : -((-u) / cell_);
    };
    const DenormalsOff denormalsOff;
    // chances_[i] is the best chance of at least lowest_ + 1 + i cells from
    // the questions added so far; 1 at or below lowest_, 0 beyond the array.
    lowest_ = 0;
    chances_.clear();
    std::vector<double> padded;
    std::vector<double> best;
    std::vector<double> sum;
    for (const AlikeQuestions& kind : kinds) {
        std::int64_t low = 0;
        std::int64_t high = 0;
        for (const TickChoice& choice : kind.choices) {
            // low starts at 0 and high too, so low ≤ 0 ≤ high holds even for a kind whose outcomes
            // all have one sign; the widths below cannot go negative.
            low = std::min(low, cellsOf(choice.outcomes.front().units));
            high = std::max(high, cellsOf(choice.outcomes.back().units));
        }
        for (int q = 0; q < kind.count; ++q) {
            // The new array covers lowest_ + low + 1 … top + high.
            const std::int64_t width = static_cast<std::int64_t>(chances_.size());
            const std::int64_t newLowest = lowest_ + low;
            const std::int64_t newWidth = width + high - low;
            // padded[j] is the old chance at cell newLowest + 1 + j − high … shifted so that
            // the old value at x − u is padded[(x − newLowest − 1) + (high − u)].
            padded.assign(static_cast<std::size_t>(newWidth + (high - low)), 0.0);
            for (std::int64_t j = 0; j < static_cast<std::int64_t>(padded.size()); ++j) {
                const std::int64_t x = newLowest + 1 + j - high; // the old argument
                // The padding puts the 1s below the old array and the 0s above it into the buffer
                // itself, so the inner loop needs no range checks.
                if (x <= lowest_)
                    padded[static_cast<std::size_t>(j)] = 1.0;
                else if (x - lowest_ - 1 < width)
                    padded[static_cast<std::size_t>(j)] = chances_[static_cast<std::size_t>(x - lowest_ - 1)];
            }
            best.assign(static_cast<std::size_t>(newWidth), 0.0);
            for (const TickChoice& choice : kind.choices) {
                sum.assign(static_cast<std::size_t>(newWidth), 0.0);
                for (const UnitsChance& outcome : choice.outcomes) {
                    const double chance = static_cast<double>(outcome.probability.value());
                    // Shifting the start by high − u makes from[x] the old chance with u fewer
                    // cells missing. The offset lies between 0 and high − low, which is just the
                    // extra length of padded.
                    const double* from = padded.data() + (high - cellsOf(outcome.units));
                    double* to = sum.data();
                    for (std::int64_t x = 0; x < newWidth; ++x)
                        to[x] += chance * from[x];
                }
                // The maximum is taken for each cell separately: the choice may depend on the
                // points still missing, which is what makes this a bound on fixed strategies.
                for (std::int64_t x = 0; x < newWidth; ++x)
                    best[static_cast<std::size_t>(x)] =
                        std::max(best[static_cast<std::size_t>(x)], sum[static_cast<std::size_t>(x)]);
            }
            lowest_ = newLowest;
            chances_.swap(best);
        }
    }
}

long double AdaptiveBound::AtMost(std::int64_t units) const
{
    if (chances_.empty())
        return 1.0L;
    // The target may be rounded up too, as the rounded outcomes add up to at least the rounded
    // total. With cells of 4, two outcomes of 3 units count as 2 cells, and a target of 6 units
    // also becomes 2.
    const std::int64_t cell = units >= 0 ? (units + cell_ - 1) / cell_ : -((-units) / cell_);
    if (cell <= lowest_)
        return 1.0L;
    const std::int64_t index = cell - lowest_ - 1;
    if (index >= static_cast<std::int64_t>(chances_.size()))
        return 0.0L;
    const double chance = chances_[static_cast<std::size_t>(index)];
    // Too small a value might lie under the true chance and so be no bound; 1 is the answer that
    // stays valid.
    if (chance < kSmallestAdaptive)
        return 1.0L;
    return std::min(1.0L, static_cast<long double>(chance) * (1.0L + kRoundingAllowance));
}

} // namespace boegen::grading
