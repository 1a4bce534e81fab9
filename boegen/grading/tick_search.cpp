#include "tick_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>

namespace boegen::grading {

namespace {

// Strategies kept evaluated for later scores, and those of them tried first at a new score.
constexpr std::size_t kRemembered = 64;
constexpr std::size_t kRecentTried = 16;
// A move must win at least this share to count, so that rounding never loops.
constexpr long double kImprovement = 1e-12L;
// Moves go to choices at most this many places away (by ticks).
constexpr std::size_t kNearestChoices = 2;
// The best single moves that are also tried two at a time.
constexpr std::size_t kPairedMoves = 8;

std::vector<int> StepsUpTo(int count)
{
    std::vector<int> steps;
    for (int a = 1, b = 2; a <= count; std::swap(a, b), b += a)
        steps.push_back(a);
    if (steps.empty() || steps.back() != count)
        steps.push_back(count);
    return steps;
}

} // namespace

TickSearch::TickSearch(const std::vector<AlikeQuestions>& kinds) : kinds_(kinds), evaluator_(kinds), tilting_(kinds) {}

long double TickSearch::ChanceOf(const TickCounts& counts, std::int64_t units)
{
    auto found = byCounts_.find(counts);
    if (found == byCounts_.end()) {
        ++evaluations_;
        recent_.emplace_front(counts, evaluator_.Evaluate(counts));
        byCounts_[counts] = recent_.begin();
        if (recent_.size() > kRemembered) {
            byCounts_.erase(recent_.back().first);
            recent_.pop_back();
        }
        found = byCounts_.find(counts);
    } else {
        recent_.splice(recent_.begin(), recent_, found->second);
    }
    const long double chance = found->second->second.AtLeast(units);
    if (chance >= 0.0L)
        return chance;
    // Far in the tail: tilted towards the score, not kept.
    ++evaluations_;
    return std::max(0.0L, evaluator_.Evaluate(counts, evaluator_.TiltFor(counts, units)).AtLeast(units));
}

TickSearch::Found TickSearch::Best(std::int64_t units, double budget)
{
    const int allowed = evaluations_ + static_cast<int>(budget / std::max(1.0, evaluator_.Cost()));
    Found best;
    const auto consider = [&](const TickCounts& counts) {
        const long double chance = ChanceOf(counts, units);
        if (best.counts.empty() || chance > best.chance * (1.0L + kImprovement)) {
            best = {chance, counts};
            return true;
        }
        return false;
    };
    for (const TickCounts& counts : tilting_.AroundMean(units))
        consider(counts);
    // What was found for other scores, while it costs no new evaluation.
    std::vector<TickCounts> remembered;
    for (const auto& [counts, evaluated] : recent_)
        if (remembered.size() < kRecentTried)
            remembered.push_back(counts);
    for (const TickCounts& counts : remembered)
        consider(counts);

    // Single moves while they help; then pairs of the most promising single
    // moves (two kinds that only gain together), and again.
    struct Move {
        std::size_t kind, from, to;
        int step;
        long double chance;
    };
    const auto apply = [](TickCounts counts, const Move& move) {
        if (counts[move.kind][move.from] < move.step)
            return std::optional<TickCounts>();
        counts[move.kind][move.from] -= move.step;
        counts[move.kind][move.to] += move.step;
        return std::optional<TickCounts>(std::move(counts));
    };
    bool improved = true;
    while (improved && evaluations_ < allowed) {
        improved = false;
        std::vector<Move> tried;
        const TickCounts start = best.counts;
        for (std::size_t k = 0; k < kinds_.size() && evaluations_ < allowed; ++k) {
            const std::size_t choices = kinds_[k].choices.size();
            for (std::size_t from = 0; from < choices && evaluations_ < allowed; ++from) {
                for (std::size_t to = 0; to < choices && evaluations_ < allowed; ++to) {
                    if (to == from || start[k][from] == 0
                        || static_cast<std::size_t>(std::abs(static_cast<long>(to) - static_cast<long>(from)))
                            > kNearestChoices)
                        continue;
                    for (const int step : StepsUpTo(start[k][from])) {
                        if (evaluations_ >= allowed)
                            break;
                        const Move move{k, from, to, step, 0.0L};
                        const TickCounts moved = *apply(start, move);
                        const long double chance = ChanceOf(moved, units);
                        tried.push_back({k, from, to, step, chance});
                        if (chance > best.chance * (1.0L + kImprovement)) {
                            best = {chance, moved};
                            improved = true;
                        }
                    }
                }
            }
        }
        if (improved || evaluations_ >= allowed)
            continue;
        std::sort(tried.begin(), tried.end(), [](const Move& a, const Move& b) { return a.chance > b.chance; });
        tried.resize(std::min(tried.size(), kPairedMoves));
        for (std::size_t a = 0; a < tried.size() && !improved && evaluations_ < allowed; ++a)
            for (std::size_t b = a + 1; b < tried.size() && !improved && evaluations_ < allowed; ++b) {
                const std::optional<TickCounts> first = apply(start, tried[a]);
                const std::optional<TickCounts> both = first ? apply(*first, tried[b]) : std::nullopt;
                if (both)
                    improved = consider(*both);
            }
    }
    return best;
}

} // namespace boegen::grading
