/*
 * Reduces a test to groups of alike questions, each with the numbers of random ticks a best
 * guesser would consider. QuestionsForGuessing scores one question per group: EveryTickChoice
 * works out the outcomes for each number of ticks, and ChoicesWorthMaking drops those that another
 * choice matches or beats at every score. SpanOf and CommonStep then summarise the groups' units;
 * they rely on the ascending order in which EveryTickChoice leaves the outcomes.
 */
#include "guess_questions.h"

#include "exam_scorer.h"
#include "question_outcomes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <numeric>
#include <tuple>

namespace boegen::grading {

namespace {

// The first `rightTicks` right and `wrongTicks` wrong options of the key:
// which ones does not change the points.
model::OptionSet TicksOf(model::OptionSet key, int optionCount, int rightTicks, int wrongTicks)
{
    unsigned marked = 0;
    for (int option = 0; option < optionCount; ++option) {
        // The reference picks which of the two by-value counters this option uses up. With key
        // 0101 in binary, four options, 1 right and 2 wrong ticks, options 0, 1 and 3 are marked,
        // giving 1011. Counts larger than the key offers would leave ticks unplaced, so callers
        // must keep them in range.
        int& left = ((key >> option) & 1u) != 0 ? rightTicks : wrongTicks;
        if (left > 0) {
            marked |= 1u << option;
            --left;
        }
    }
    return static_cast<model::OptionSet>(marked);
}

// Chance of reaching at least each of `levels` (ascending) with `outcomes`.
std::vector<long double> ReachAt(const QuestionOutcomes& outcomes, const std::vector<int>& levels)
{
    std::vector<long double> reach;
    reach.reserve(levels.size());
    for (const int level : levels) {
        long double chance = 0.0L;
        for (const UnitsChance& outcome : outcomes)
            if (outcome.units >= level)
                chance += outcome.probability.value();
        reach.push_back(chance);
    }
    return reach;
}

// `better` reaches every score at least as likely as `worse` (up to rounding).
bool ReachesEveryScore(const std::vector<long double>& better, const std::vector<long double>& worse)
{
    // Both lists must come from the same levels. The small tolerance keeps rounding in the summed
    // chances from making equal choices look different.
    for (std::size_t i = 0; i < better.size(); ++i)
        if (better[i] < worse[i] - 1e-15L * std::max(1.0L, worse[i]))
            return false;
    return true;
}

} // namespace

std::vector<TickChoice> EveryTickChoice(const QuestionScorer& scorer, int optionCount, model::OptionSet key,
                                        int unitsScale)
{
    const int right = std::popcount(static_cast<unsigned>(key));
    const int wrong = optionCount - right;
    std::vector<TickChoice> choices;
    for (int ticks = 0; ticks <= optionCount; ++ticks) {
        std::map<int, long double> byUnits;
        const long double all = Choose(optionCount, ticks);
        // The lower bound is there because ticks that are not right must fit on the wrong options:
        // with 3 right and 1 wrong, 3 ticks hit at least 2 right ones.
        for (int r = std::max(0, ticks - wrong); r <= std::min(ticks, right); ++r) {
            // Of 4 options with 2 right, 2 ticks can fall in 6 ways: 0, 1 or 2 right ticks have
            // chances 1/6, 4/6 and 1/6.
            const long double chance = Choose(right, r) * Choose(wrong, ticks - r) / all;
            const int units = scorer.UnitsOf(TicksOf(key, optionCount, r, ticks - r), key) * unitsScale;
            // Different numbers of right ticks can earn the same units, so their chances are added
            // up; the map also yields the outcomes in ascending order.
            byUnits[units] += chance;
        }
        TickChoice choice;
        choice.ticks = ticks;
        for (const auto& [units, chance] : byUnits)
            choice.outcomes.push_back({units, chance});
        choices.push_back(std::move(choice));
    }
    return choices;
}

std::vector<TickChoice> ChoicesWorthMaking(const std::vector<TickChoice>& all)
{
    // The chance to reach a score changes only at units that some choice can give, so comparing at
    // these levels settles it for every score.
    std::vector<int> levels;
    for (const TickChoice& choice : all)
        for (const UnitsChance& outcome : choice.outcomes)
            levels.push_back(outcome.units);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::vector<std::vector<long double>> reach;
    for (const TickChoice& choice : all)
        reach.push_back(ReachAt(choice.outcomes, levels));

    std::vector<TickChoice> kept;
    for (std::size_t a = 0; a < all.size(); ++a) {
        bool beaten = false;
        for (std::size_t b = 0; b < all.size() && !beaten; ++b) {
            // No ticks (always 0) against one tick (1 unit at 1/4, else 0) reach levels 0 and 1
            // with 1, 0 and 1, 1/4, so no ticks is dropped. If a miss costs 1 unit, the levels -1,
            // 0, 1 give 1, 1, 0 and 1, 1/4, 1/4: neither covers the other and both stay.
            if (b == a || !ReachesEveryScore(reach[b], reach[a]))
                continue;
            // Of two equal choices the one with fewer ticks stays.
            beaten = !ReachesEveryScore(reach[a], reach[b]) || all[b].ticks < all[a].ticks;
        }
        if (!beaten)
            kept.push_back(all[a]);
    }
    return kept;
}

KindSpan SpanOf(const AlikeQuestions& kind)
{
    KindSpan span;
    std::size_t outcomes = 0;
    for (const TickChoice& choice : kind.choices) {
        // Reads the extremes from the ends, so each choice needs at least one outcome and
        // ascending units. The span starts at 0 and therefore includes 0 even if no outcome does.
        span.lowest = std::min(span.lowest, choice.outcomes.front().units);
        span.highest = std::max(span.highest, choice.outcomes.back().units);
        outcomes += choice.outcomes.size();
        // gcd(0, x) is x, so the first non-zero outcome sets the step and outcomes of 0 leave it
        // alone: -2, 0 and 4 give 2.
        for (const UnitsChance& outcome : choice.outcomes)
            span.step = std::gcd(span.step, static_cast<std::int64_t>(std::abs(outcome.units)));
    }
    span.outcomes = kind.choices.empty() ? 0.0 : static_cast<double>(outcomes) / kind.choices.size();
    return span;
}

std::int64_t CommonStep(const std::vector<AlikeQuestions>& kinds)
{
    std::int64_t step = 0;
    for (const AlikeQuestions& kind : kinds)
        step = std::gcd(step, SpanOf(kind).step);
    // If no kind can score anything but 0 the gcd stays 0; returning 1 lets callers divide by the
    // step.
    return std::max<std::int64_t>(step, 1);
}

GuessQuestions QuestionsForGuessing(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    // Each question scored by its own kind, all on the class grading's grid.
    const ExamScorer scorer(definition, options);
    GuessQuestions questions;
    questions.unitsPerPoint = scorer.UnitsPerPoint();
    std::map<std::tuple<model::AnswerMode, int, int>, std::size_t> kindOf;
    for (int question = 1; question <= definition.questionCount; ++question) {
        const QuestionScorer& of = scorer.Of(question);
        const model::OptionSet key = definition.key[static_cast<std::size_t>(question - 1)];
        const int right = std::popcount(static_cast<unsigned>(key));
        // Only the number of right options counts here, not which ones, because random ticks hit
        // either set equally often. The first question found stands for the whole kind.
        const auto kindKey = std::make_tuple(of.Mode(), of.OptionCount(), right);
        const auto found = kindOf.find(kindKey);
        if (found != kindOf.end()) {
            ++questions.kinds[found->second].count;
            continue;
        }
        AlikeQuestions kind;
        kind.optionCount = of.OptionCount();
        kind.rightCount = right;
        kind.mode = of.Mode();
        kind.count = 1;
        // A scale of 1 leaves the outcomes on the scorer's own grid, the one unitsPerPoint
        // describes.
        kind.choices = ChoicesWorthMaking(EveryTickChoice(of, of.OptionCount(), key, 1));
        kindOf.emplace(kindKey, questions.kinds.size());
        questions.kinds.push_back(std::move(kind));
    }
    // Kinds in a fixed order: by answer mode, options and right options.
    std::sort(questions.kinds.begin(), questions.kinds.end(), [](const AlikeQuestions& a, const AlikeQuestions& b) {
        return std::tie(a.mode, a.optionCount, a.rightCount) < std::tie(b.mode, b.optionCount, b.rightCount);
    });
    return questions;
}

} // namespace boegen::grading
