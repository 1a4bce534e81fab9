/*
 * Computes the chance that one strategy reaches a score by convolving its questions in two
 * separate groups and joining them only at the score asked. The constructor picks the cheapest
 * split of the kinds once, for all strategies. Convolve then builds both distributions, Evaluate
 * turns the second into tails, and Evaluated::AtLeast pairs each total of the first group with the
 * tail it still needs. When that sum is too small to rely on, the caller repeats the evaluation
 * with the tilt from TiltFor, which moves the mean to the score.
 */
#include "tick_evaluator.h"

#include "denormals_off.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace boegen::grading {

namespace {

// The number of step sets split both ways before one group takes all.
constexpr std::size_t kMostStepsSplit = 16;
// Below this an evaluation's inner sum is too near underflow to trust.
constexpr long double kSmallestTrusted = 1e-200L;

// Chances of each choice tilted by e^(θ·units), and the log of the factor taken out.
struct TiltedChoice {
    std::vector<std::pair<std::int64_t, double>> offsets; // (index offset, tilted chance)
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    long double logFactor = 0.0L;
};

// For 0 or 2 units at chance 1/2 each and e^tilt = 2, the weights are 0.125 and 0.5, their sum
// 0.625, and the tilted chances 0.2 and 0.8. The factor taken out is 4 · 0.625 = 2.5, kept as a
// logarithm.
TiltedChoice Tilted(const TickChoice& choice, std::int64_t step, double tilt)
{
    TiltedChoice tilted;
    tilted.lowest = choice.outcomes.front().units;
    tilted.highest = choice.outcomes.back().units;
    long double sum = 0.0L;
    std::vector<long double> weights;
    for (const UnitsChance& outcome : choice.outcomes) {
        // Measured from the highest outcome, the exponent is never positive for a tilt of 0 or
        // more, so the exponential can't overflow; logFactor puts e^(tilt·highest) back.
        const long double weight =
            outcome.probability.value() * std::exp(static_cast<long double>(tilt) * (outcome.units - tilted.highest));
        weights.push_back(weight);
        sum += weight;
    }
    for (std::size_t i = 0; i < choice.outcomes.size(); ++i)
        if (weights[i] > 0.0L)
            tilted.offsets.push_back(
                {(choice.outcomes[i].units - tilted.lowest) / step, static_cast<double>(weights[i] / sum)});
    tilted.logFactor = static_cast<long double>(tilt) * tilted.highest + std::log(sum);
    return tilted;
}

// The mean under the tilted chances; the shift by `highest` cancels in the quotient. It never
// falls as the tilt grows, which TiltFor's bisection needs.
double TiltedMean(const TickChoice& choice, double tilt)
{
    const int highest = choice.outcomes.back().units;
    long double sum = 0.0L;
    long double weighted = 0.0L;
    for (const UnitsChance& outcome : choice.outcomes) {
        const long double weight =
            outcome.probability.value() * std::exp(static_cast<long double>(tilt) * (outcome.units - highest));
        sum += weight;
        weighted += weight * outcome.units;
    }
    return static_cast<double>(weighted / sum);
}

} // namespace

TickEvaluator::TickEvaluator(const std::vector<AlikeQuestions>& kinds) : kinds_(kinds)
{
    std::vector<std::int64_t> steps;
    for (const AlikeQuestions& kind : kinds_) {
        // A kind with step 0 joins neither group: it adds no units, no factor and no cost.
        stepOf_.push_back(SpanOf(kind).step);
        if (stepOf_.back() > 0)
            steps.push_back(stepOf_.back());
    }
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());

    // Each bit of the mask sends one distinct step, with all its kinds, to a group. Take 10
    // questions of span and step 6 and 10 of span and step 4: together the step is 2 and the width
    // 51, costing 20 · 51 · 1.5 + 1 = 1531; apart both widths are 11, costing 330 + 11 = 341.
    const auto costOf = [&](unsigned mask) {
        double cost = 0.0;
        std::int64_t stepOfGroup[2] = {0, 0};
        std::int64_t span[2] = {0, 0};
        double questions[2] = {0.0, 0.0};
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            if (stepOf_[k] == 0)
                continue;
            const auto index = std::lower_bound(steps.begin(), steps.end(), stepOf_[k]) - steps.begin();
            const int group = ((mask >> index) & 1u) != 0 ? 1 : 0;
            stepOfGroup[group] = std::gcd(stepOfGroup[group], stepOf_[k]);
            const KindSpan kindSpan = SpanOf(kinds_[k]);
            span[group] += (kindSpan.highest - kindSpan.lowest) * kinds_[k].count;
            questions[group] += kinds_[k].count;
        }
        double width[2] = {1.0, 1.0};
        for (int group = 0; group < 2; ++group) {
            if (stepOfGroup[group] > 0)
                width[group] = static_cast<double>(span[group] / stepOfGroup[group] + 1);
            // Half the final width on average, about three outcomes a question.
            cost += questions[group] * width[group] * 1.5;
        }
        return cost + std::min(width[0], width[1]);
    };
    unsigned best = 0;
    double bestCost = costOf(0);
    if (steps.size() <= kMostStepsSplit)
        for (unsigned mask = 1; mask < (1u << steps.size()); ++mask) {
            const double cost = costOf(mask);
            if (cost < bestCost) {
                bestCost = cost;
                best = mask;
            }
        }
    cost_ = bestCost;
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const auto index = std::lower_bound(steps.begin(), steps.end(), stepOf_[k]) - steps.begin();
        groupOf_.push_back(stepOf_[k] > 0 && ((best >> index) & 1u) != 0 ? 1 : 0);
    }
}

// Leaves plain chances in both groups. Evaluated::AtLeast expects tails in the second, so a result
// must pass through Evaluate before it is asked.
TickEvaluator::Evaluated TickEvaluator::Convolve(const TickCounts& counts, double tilt) const
{
    const DenormalsOff denormalsOff;
    Evaluated evaluated;
    evaluated.tilt_ = tilt;
    Evaluated::Group* groups[2] = {&evaluated.first_, &evaluated.second_};
    std::vector<double> next;
    for (int g = 0; g < 2; ++g) {
        Evaluated::Group& group = *groups[g];
        std::int64_t step = 0;
        for (std::size_t k = 0; k < kinds_.size(); ++k)
            if (groupOf_[k] == g && stepOf_[k] > 0)
                step = std::gcd(step, stepOf_[k]);
        // An empty group has gcd 0; step 1 keeps the divisions valid, and its single cell of
        // chance 1 at 0 units leaves the other group unchanged.
        group.step = std::max<std::int64_t>(step, 1);
        group.cells.assign(1, 1.0);
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            if (groupOf_[k] != g || stepOf_[k] == 0)
                continue;
            for (std::size_t c = 0; c < kinds_[k].choices.size(); ++c) {
                const int repeats = counts[k][c];
                if (repeats == 0)
                    continue;
                const TiltedChoice choice = Tilted(kinds_[k].choices[c], group.step, tilt);
                // Factors of independent questions multiply, so their logarithms add, once per
                // repeated question.
                evaluated.logScale_ += choice.logFactor * repeats;
                group.lowest += choice.lowest * repeats;
                evaluated.highest_ += choice.highest * repeats;
                const std::size_t span = static_cast<std::size_t>((choice.highest - choice.lowest) / group.step);
                for (int r = 0; r < repeats; ++r) {
                    const std::size_t width = group.cells.size();
                    // Every question widens the array by its span, and index 0 keeps standing for
                    // the group's lowest total.
                    next.assign(width + span, 0.0);
                    for (const auto& [offset, chance] : choice.offsets) {
                        double* to = next.data() + offset;
                        const double* from = group.cells.data();
                        for (std::size_t i = 0; i < width; ++i)
                            to[i] += from[i] * chance;
                    }
                    group.cells.swap(next);
                }
            }
        }
    }
    return evaluated;
}

TickEvaluator::Evaluated TickEvaluator::Evaluate(const TickCounts& counts, double tilt) const
{
    Evaluated evaluated = Convolve(counts, tilt);
    // The second group as discounted tails.
    std::vector<double>& tail = evaluated.second_.cells;
    const double discount = std::exp(-tilt * static_cast<double>(evaluated.second_.step));
    long double running = 0.0L;
    // From the top down, each cell becomes itself plus the discounted tail above it. Chances 0.2
    // and 0.8 with discount 1/4 give tails 0.4 and 0.8; at tilt 0 these are ordinary tail sums.
    for (std::size_t i = tail.size(); i-- > 0;) {
        running = running * discount + tail[i];
        tail[i] = static_cast<double>(running);
    }
    return evaluated;
}

long double TickEvaluator::Evaluated::AtLeast(std::int64_t units) const
{
    // A true 0, unlike the negative value below, which asks for another tilt.
    if (units > highest_)
        return 0.0L;
    const long double tilt = tilt_;
    const std::int64_t stepB = second_.step;
    const auto widthB = static_cast<std::int64_t>(second_.cells.size());
    // Positive terms: a double sum keeps about 12 digits.
    double sum = 0.0;
    for (std::size_t i = 0; i < first_.cells.size(); ++i) {
        const double chance = first_.cells[i];
        if (chance == 0.0)
            continue;
        const std::int64_t rest = units - (first_.lowest + static_cast<std::int64_t>(i) * first_.step);
        // The first point of the second group's grid at or above `rest`.
        std::int64_t index = rest - second_.lowest;
        // When the first group alone already reaches the score, the whole second group counts.
        index = index <= 0 ? 0 : (index + stepB - 1) / stepB;
        if (index >= widthB)
            continue;
        double tail = second_.cells[static_cast<std::size_t>(index)];
        // The tail is discounted from its own grid point, so the gap down to `rest` is still owed:
        // with step 2, rest 1 uses the point at 2 and one more factor e^(−tilt).
        if (tilt != 0.0L)
            tail *= std::exp(-static_cast<double>(tilt) * static_cast<double>(second_.lowest + index * stepB - rest));
        sum += chance * tail;
    }
    if (sum < static_cast<double>(kSmallestTrusted))
        return -1.0L;
    // Undoes the tilt. In the example of 0 or 2 units, a score of 2 gives 2.5 / 4 · 0.8 = 0.5, the
    // untilted chance.
    return std::min(1.0L, std::exp(logScale_ - tilt * static_cast<long double>(units)) * static_cast<long double>(sum));
}

double TickEvaluator::TiltFor(const TickCounts& counts, std::int64_t units) const
{
    const auto meanAt = [&](double tilt) {
        double mean = 0.0;
        for (std::size_t k = 0; k < kinds_.size(); ++k)
            for (std::size_t c = 0; c < kinds_[k].choices.size(); ++c)
                if (counts[k][c] > 0)
                    mean += counts[k][c] * TiltedMean(kinds_[k].choices[c], tilt);
        return mean;
    };
    // The tilt is never negative: a score at or below the plain mean needs none.
    if (meanAt(0.0) >= static_cast<double>(units))
        return 0.0;
    double low = 0.0;
    double high = 1.0;
    // The mean can't pass the strategy's highest total, so for a score beyond it only the cap ends
    // the doubling.
    while (meanAt(high) < static_cast<double>(units) && high < 1e6)
        high *= 2.0;
    for (int i = 0; i < 100 && high - low > 1e-12 * high; ++i) {
        const double middle = (low + high) / 2.0;
        (meanAt(middle) < static_cast<double>(units) ? low : high) = middle;
    }
    return high;
}

std::vector<long double> TickEvaluator::WholePointChances(const TickCounts& counts, int unitsPerPoint, int points) const
{
    const Evaluated evaluated = Evaluate(counts);
    // The chance of a total at or above the lower end of each whole point b: (b − 1/2)·U.
    const auto reaching = [&](int b) {
        if (b <= 0)
            return 1.0L;
        // Twice the bound keeps the half point in integers, then rounds up: with 5 units a point,
        // b = 1 starts at 2.5, so at 3 units.
        const std::int64_t twice = (2 * static_cast<std::int64_t>(b) - 1) * unitsPerPoint;
        return std::max(0.0L, evaluated.AtLeast((twice + 1) / 2));
    };
    std::vector<long double> chances;
    long double above = reaching(0);
    for (int b = 0; b <= points; ++b) {
        const long double next = reaching(b + 1);
        // Neighbouring tails are subtracted, so totals that round above `points` appear in no
        // entry; rounding errors below 0 are cut off.
        chances.push_back(std::max(0.0L, above - next));
        above = next;
    }
    return chances;
}

long double TickEvaluator::AtLeast(const TickCounts& counts, std::int64_t units) const
{
    const long double plain = Evaluate(counts).AtLeast(units);
    if (plain >= 0.0L)
        return plain;
    // The second evaluation is paid for only when the untilted one gave up; if this one does too,
    // the chance is reported as 0.
    const long double tilted = Evaluate(counts, TiltFor(counts, units)).AtLeast(units);
    return std::max(tilted, 0.0L);
}

} // namespace boegen::grading
