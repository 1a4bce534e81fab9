/*
 * Checks the chances and strategies of BestGuess against results worked out in other ways. Oracle
 * tries every mix of tick patterns for small tests and counts keys in whole numbers, BinomialTail
 * sums exact big-integer terms for larger ones, and ChanceOfTicks convolves one given strategy
 * question by question. ExpectOracle ties the first to BestGuess: it walks up the units of the
 * grid and compares the chance, its upper bound and the chance recomputed from the named strategy.
 * Later tests go through GradeClass, look at what is remembered after a computation and pin the
 * German wording.
 */
#include "best_guess.h"

#include "class_grading.h"
#include "core/guess_probability.h"
#include "question_scorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::OptionSet;

// Without a second argument the penalty is 0/1, which fits tests of either kind.
ScoringOptions Options(SeveralRightScoring rule, PenaltyFraction penalty = {})
{
    ScoringOptions options;
    options.severalRight = rule;
    options.wrongAnswerPenalty = penalty;
    return options;
}

// Gives the whole test one shape and takes the number of questions from the key, so the two cannot
// disagree. The default grades are made for that same number.
model::ExamDefinition Definition(int optionCount, AnswerMode mode, const std::vector<OptionSet>& key)
{
    model::ExamDefinition definition;
    definition.questionCount = static_cast<int>(key.size());
    definition.optionCount = optionCount;
    definition.mode = mode;
    definition.key = key;
    definition.grades = model::DefaultGrades(definition.questionCount);
    return definition;
}

// The brute-force oracle. Every tick pattern of a question (every subset of
// its boxes) is scored by the real scorer against every key with the
// question's number of right options, which the guesser knows but not
// where they are; patterns with the same counts of scores are the same to
// the guesser. Then every combination of patterns is tried, its totals
// counted exactly in integers over all keys of the test. The result is the
// best count of keys reaching each score, out of all keys.
struct OracleResult {
    // Grows by one factor per question: three questions with one right of four give 4 · 4 · 4 =
    // 64.
    std::int64_t keys = 1;                     // combinations of keys
    int unitsPerPoint = 1;                     // the common grid of the questions' points
    // Holds scores above 0; after the last pass of Oracle the counts never rise with the score.
    std::map<std::int64_t, std::int64_t> best; // units → most keys reaching them
};

OracleResult Oracle(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    // shapes[q] and definition.key[q] belong to the same question, and the loops below rely on
    // that.
    const std::vector<model::QuestionShape> shapes = model::QuestionShapes(definition);
    // The real scorer of each shape, with the keys of that shape.
    std::map<std::pair<int, AnswerMode>, std::vector<OptionSet>> keysByShape;
    // The grouping matters for weighed ticks, where a scorer's grid comes from the keys it is
    // given. Grouped differently, the grid could differ from that of BestGuess, and ExpectOracle
    // stops at such a difference.
    for (std::size_t q = 0; q < shapes.size(); ++q)
        keysByShape[{shapes[q].optionCount, shapes[q].mode}].push_back(definition.key[q]);
    OracleResult result;
    std::vector<QuestionScorer> scorers;
    for (const model::QuestionShape& shape : shapes) {
        scorers.emplace_back(shape.mode, shape.optionCount, options, keysByShape.at({shape.optionCount, shape.mode}));
        // With weighed ticks, one right of three fits a grid of lcm(1, 2) = 2 and one right of
        // four a grid of lcm(1, 3) = 3, so both together count in sixths of a point.
        result.unitsPerPoint = std::lcm(result.unitsPerPoint, scorers.back().UnitsPerPoint());
    }
    // Per question the distinct score counts of its patterns: units → keys.
    std::vector<std::vector<std::map<std::int64_t, std::int64_t>>> patterns;
    for (std::size_t q = 0; q < shapes.size(); ++q) {
        const int z = shapes[q].optionCount;
        const int right = std::popcount(static_cast<unsigned>(definition.key[q]));
        // Comes out whole, as the common grid is the lcm of the scorers' own: on a grid of 6 a
        // scorer with 3 units per point has its units doubled.
        const std::int64_t scale = result.unitsPerPoint / scorers[q].UnitsPerPoint();
        std::vector<std::map<std::int64_t, std::int64_t>> distinct;
        std::int64_t keys = 0;
        for (unsigned pattern = 0; pattern < (1u << z); ++pattern) {
            std::map<std::int64_t, std::int64_t> counts;
            // Counted afresh for each pattern and the same each time, since it depends on the
            // number of right options alone; the count of the last pattern is used after the loop.
            keys = 0;
            // Starts at 1, so a question must have at least one right option; with none, no key
            // would match and the product of the keys would become 0.
            for (unsigned key = 1; key < (1u << z); ++key) {
                if (std::popcount(key) != right)
                    continue;
                ++keys;
                // One tick with one right of three, weighed, on a grid of 2: one key gives 2
                // units, and the other two give 0, as the cost of 1 unit is floored. The counts
                // are {0: 2, 2: 1}.
                ++counts[scale * scorers[q].UnitsOf(static_cast<OptionSet>(pattern), static_cast<OptionSet>(key))];
            }
            // The counts depend on the number of ticks and not on their places, so the 16 patterns
            // of four boxes shrink to at most 5. For six questions the walk then has at most 5^6 =
            // 15625 combinations instead of 16^6.
            if (std::find(distinct.begin(), distinct.end(), counts) == distinct.end())
                distinct.push_back(counts);
        }
        result.keys *= keys;
        patterns.push_back(std::move(distinct));
    }
    // A std::function, because the lambda calls itself by name. totals maps each sum of units so
    // far to the number of key combinations that give it, for the patterns chosen in the questions
    // before q.
    std::function<void(std::size_t, const std::map<std::int64_t, std::int64_t>&)> walk =
        [&](std::size_t q, const std::map<std::int64_t, std::int64_t>& totals) {
            if (q == patterns.size()) {
                std::int64_t reaching = 0;
                // Goes from the highest total down, so reaching is the number of keys that give at
                // least this total.
                for (auto it = totals.rbegin(); it != totals.rend(); ++it) {
                    reaching += it->second;
                    // Totals of 0 or below need no entry, as ExpectOracle asks from 1 unit
                    // upwards.
                    if (it->first > 0) {
                        std::int64_t& best = result.best[it->first];
                        best = std::max(best, reaching);
                    }
                }
                return;
            }
            for (const auto& counts : patterns[q]) {
                std::map<std::int64_t, std::int64_t> next;
                // Each pair of a total so far and a score of this question adds the units and
                // multiplies the keys: a total with 3 ways and a score with 2 keys add 6 ways to
                // their sum.
                for (const auto& [total, ways] : totals)
                    for (const auto& [units, keys] : counts)
                        next[total + units] += ways * keys;
                walk(q + 1, next);
            }
        };
    // Before the first question there is one way to have 0 units.
    walk(0, {{0, 1}});
    // A score is reached by at least as many keys as any higher one.
    std::int64_t most = 0;
    // Needed because a strategy writes entries just for the totals it can hit exactly. If 6 units
    // are reached by 4 keys and 5 units were recorded with 3, the entry for 5 is raised to 4.
    for (auto it = result.best.rbegin(); it != result.best.rend(); ++it)
        most = it->second = std::max(it->second, most);
    return result;
}

std::int64_t OracleAt(const OracleResult& oracle, std::int64_t units)
{
    // A score that no strategy hits exactly has no entry and takes the count of the next higher
    // one. Past the highest total the answer is 0.
    const auto found = oracle.best.lower_bound(units);
    return found == oracle.best.end() ? 0 : found->second;
}

void ExpectSameChance(long double actual, long double expected)
{
    // The tolerance is relative, so tiny chances are checked as sharply as large ones. The 1e-300
    // keeps it above zero where the expected chance is 0.
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                static_cast<double>(std::max(1e-300L, expected * 1e-12L)));
}

// The chances at every score of the grid against the oracle, exactly
// (chance and bound), and the strategy named reaches the chance shown.
void ExpectOracle(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    const OracleResult oracle = Oracle(definition, options);
    const BestGuess best(definition, options);
    // Units are compared directly below, which has a meaning only on the same grid, so a
    // difference ends the check here.
    ASSERT_EQ(best.UnitsPerPoint(), oracle.unitsPerPoint);
    const std::int64_t top = oracle.best.empty() ? 0 : oracle.best.rbegin()->first;
    // Goes one unit past the highest reachable total, where the expected chance is 0.
    for (std::int64_t units = 1; units <= top + 1; ++units) {
        SCOPED_TRACE(::testing::Message() << "units=" << units);
        const long double expected =
            static_cast<long double>(OracleAt(oracle, units)) / static_cast<long double>(oracle.keys);
        const GuessChance chance = best.AtLeast(units);
        ExpectSameChance(chance.chance.value(), expected);
        ExpectSameChance(chance.atMost.value(), expected);
        ExpectSameChance(StrategyChance(definition, options, chance.strategy, units).value(), expected);
    }
}

// Keys with every count of right options 1 … z, questions after each other.
std::vector<OptionSet> EveryRightCount(int questions, int optionCount, int shift)
{
    std::vector<OptionSet> key;
    for (int q = 0; q < questions; ++q) {
        const int right = 1 + (q + shift) % optionCount;
        // A run of right options, moved up by less than the number of places it has, so it stays
        // inside the question. With four options, shift = 1 and q = 1: right = 3, two places, 3 %
        // 2 = 1, giving 0b1110.
        key.push_back(static_cast<OptionSet>(((1u << right) - 1u) << ((q * 3) % (optionCount - right + 1))));
    }
    return key;
}

TEST(BestGuessOracle, EveryTickPatternAgainstEveryKeyForSeveralRightAnswers)
{
    // Six questions run twice: with four options, shift 0 gives the right counts 1, 2, 3, 4, 1, 2
    // and shift 1 gives 2, 3, 4, 1, 2, 3.
    for (int z = 2; z <= 4; ++z)
        for (int n = 1; n <= 6; ++n)
            for (const SeveralRightScoring rule :
                 {SeveralRightScoring::AllOrNothing, SeveralRightScoring::WeighedTicks})
                for (int shift = 0; shift < (n == 6 ? 2 : 1); ++shift) {
                    SCOPED_TRACE(::testing::Message() << "z=" << z << " n=" << n << " rule=" << static_cast<int>(rule)
                                                      << " shift=" << shift);
                    ExpectOracle(Definition(z, AnswerMode::SeveralRight, EveryRightCount(n, z, shift)), Options(rule));
                }
}

TEST(BestGuessOracle, EveryTickPatternAgainstEveryKeyForOneRightAnswerWithEveryPenalty)
{
    // The penalties run from none to a full point. With 2/3 a point is 3 units and a wrong answer
    // costs 2, so totals leave gaps and fall below 0, two cases the single-question tests already
    // meet.
    for (int z = 2; z <= 4; ++z)
        for (int n = 1; n <= 6; ++n)
            for (const PenaltyFraction penalty : {PenaltyFraction{0, 1}, PenaltyFraction{1, 3}, PenaltyFraction{1, 2},
                                                  PenaltyFraction{2, 3}, PenaltyFraction{1, 1}}) {
                SCOPED_TRACE(::testing::Message() << "z=" << z << " n=" << n << " penalty=" << penalty.numerator << "/"
                                                  << penalty.denominator);
                std::vector<OptionSet> key;
                // The right option moves on by one place from question to question.
                for (int q = 0; q < n; ++q)
                    key.push_back(static_cast<OptionSet>(1u << (q % z)));
                ExpectOracle(Definition(z, AnswerMode::OneRight, key),
                             Options(SeveralRightScoring::AllOrNothing, penalty));
            }
}

TEST(BestGuessOracle, QuestionsOfTheirOwnSizeAndKind)
{
    // Options 2, 3 and 4 in one test, one right and several right mixed.
    const struct {
        std::vector<model::QuestionShape> shapes;
        std::vector<OptionSet> key;
    } tests[] = {
        {{{2, AnswerMode::SeveralRight},
          {3, AnswerMode::SeveralRight},
          {4, AnswerMode::SeveralRight},
          {4, AnswerMode::SeveralRight},
          {3, AnswerMode::SeveralRight}},
         {0b01, 0b011, 0b0111, 0b0001, 0b100}},
        {{{2, AnswerMode::OneRight},
          {3, AnswerMode::OneRight},
          {4, AnswerMode::OneRight},
          {4, AnswerMode::OneRight},
          {3, AnswerMode::OneRight}},
         {0b01, 0b010, 0b0100, 0b1000, 0b001}},
        {{{4, AnswerMode::OneRight},
          {3, AnswerMode::SeveralRight},
          {4, AnswerMode::SeveralRight},
          {2, AnswerMode::OneRight},
          {4, AnswerMode::SeveralRight}},
         {0b0010, 0b011, 0b1011, 0b10, 0b1111}},
    };
    for (const auto& test : tests)
        for (const ScoringOptions& options :
             {Options(SeveralRightScoring::WeighedTicks, {1, 3}), Options(SeveralRightScoring::AllOrNothing, {1, 2}),
              Options(SeveralRightScoring::WeighedTicks)}) {
            // The common shape of four options is a start that SetQuestionShapes replaces, so
            // HasQuestionsOf must be asked after that call.
            model::ExamDefinition definition = Definition(4, AnswerMode::SeveralRight, test.key);
            model::SetQuestionShapes(definition, test.shapes);
            const bool anyOneRight = definition.HasQuestionsOf(AnswerMode::OneRight);
            // A penalty is refused for a test without a question of one right answer. The first
            // test is of that kind, so it runs with the last options alone.
            if (!anyOneRight && options.wrongAnswerPenalty.numerator != 0)
                continue;
            SCOPED_TRACE(::testing::Message() << "rule=" << static_cast<int>(options.severalRight)
                                              << " penalty=" << options.wrongAnswerPenalty.numerator);
            ExpectOracle(definition, options);
        }
}

// Exact rationals for the larger cases: unsigned integers of any size.
class Natural {
public:
    // Zero has no limbs, so a sum can start from an empty number and grow as terms are added.
    explicit Natural(std::uint32_t value = 0)
    {
        if (value != 0)
            limbs_.push_back(value);
    }
    Natural& operator*=(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // At most (2^32 − 1)² + 2^32 − 1, which is below 2^64, so adding the carry cannot
            // overflow.
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    Natural& operator+=(const Natural& other)
    {
        std::uint64_t carry = 0;
        // Brings this number to the longer length first, so that the loop also covers limbs that
        // only the other one has.
        limbs_.resize(std::max(limbs_.size(), other.limbs_.size()), 0);
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sum =
                static_cast<std::uint64_t>(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    // this / other, rounded to 80 bits.
    long double Over(const Natural& other) const
    {
        // Reads the limbs from the highest down and scales by 2^(−32 · shift). Both numbers get
        // the same shift, so it cancels in the quotient; the divisor must not be 0.
        const auto lead = [](const Natural& n, std::size_t shift) {
            long double value = 0.0L;
            for (std::size_t i = n.limbs_.size(); i-- > 0;)
                value = value * 4294967296.0L + n.limbs_[i];
            return std::ldexp(value, -static_cast<int>(32 * shift));
        };
        const std::size_t shift = std::max(limbs_.size(), other.limbs_.size());
        return lead(*this, shift) / lead(other, shift);
    }

private:
    // Digits to base 2^32, the lowest first.
    std::vector<std::uint32_t> limbs_;
};

// Stays exact at any size; BinomialTail uses it for its denominator b^n, such as 5^200.
Natural Power(std::uint32_t base, int exponent)
{
    Natural result(1);
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// P(Bin(n, a/b) ≥ k) as an exact fraction, rounded once.
long double BinomialTail(int n, std::uint32_t a, std::uint32_t b, int k)
{
    // The terms share the denominator b^n, so their numerators are added as whole numbers and
    // divided once at the end.
    Natural sum;
    for (int i = k; i <= n; ++i) {
        // C(n, i) · a^i · (b − a)^(n − i), C(n, i) from n … n−i+1 with i! cancelled.
        std::vector<int> factors;
        for (int j = n - i + 1; j <= n; ++j)
            factors.push_back(j);
        // Before step d the factors still multiply to C(n, i) · i!/(d − 1)!, so d divides out in
        // full and left ends at 1. For C(5, 2) the factors 4 and 5 become 2 and 5. Cancelling here
        // spares Natural a division.
        for (int d = 2; d <= i; ++d) {
            int left = d;
            for (int& f : factors) {
                const int g = std::gcd(f, left);
                f /= g;
                left /= g;
            }
        }
        Natural term(1);
        for (const int f : factors)
            term *= static_cast<std::uint32_t>(f);
        for (int j = 0; j < i; ++j)
            term *= a;
        // b − a is unsigned, so a must not exceed b; for 2/5 it is 3.
        for (int j = 0; j < n - i; ++j)
            term *= b - a;
        sum += term;
    }
    return sum.Over(Power(b, n));
}

// Trying every mix of tick counts is out of reach here, with up to 6 per question and 20 questions
// or more, so the exact tail of one known strategy takes the oracle's place.
TEST(BestGuessCases, LargerTestsAgainstExactBinomialTails)
{
    // Weighed ticks, one right of five in every question: two ticks give
    // 3/4 point with 2/5, so 9 points need 12 such questions of 20.
    const ScoringOptions weighed = Options(SeveralRightScoring::WeighedTicks);
    const struct {
        int questions;
        double points;
        int rightNeeded; // of questions with two ticks
        long double atLeast;
    } cases[] = {
        {20, 9.0, 12, 0.0565L},     // "ausreichend": shown as 1 % before, 5,65 %
        {30, 13.5, 18, 0.0212L},    // 0,09 % before, 2,12 %
        {200, 90.0, 120, 9.18e-9L}, // 1 zu 770 Billionen before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        std::vector<OptionSet> key;
        for (int q = 0; q < c.questions; ++q)
            key.push_back(static_cast<OptionSet>(1u << (q % 5)));
        const model::ExamDefinition definition = Definition(5, AnswerMode::SeveralRight, key);
        const BestGuess best(definition, weighed);
        // One right of five gives a grid of lcm(1, 4) = 4, so 13,5 points are 54 units. llround
        // makes the product whole before the cast.
        const GuessChance chance =
            best.AtLeast(static_cast<std::int64_t>(std::llround(c.points * best.UnitsPerPoint())));
        // Two ticks of five hit the one right option with 2/5 and then earn 1 − 1/4 point; a miss
        // is floored to 0, so the total depends on the number of hits alone.
        const long double tail = BinomialTail(c.questions, 2, 5, c.rightNeeded);
        // Holds the tail itself against the rounded figure of the table, within 1 %, before it
        // serves as the measure for BestGuess.
        EXPECT_NEAR(static_cast<double>(tail), static_cast<double>(c.atLeast), static_cast<double>(c.atLeast) * 0.01);
        ExpectSameChance(chance.chance.value(), tail);
        EXPECT_EQ(StrategyText(chance.strategy), QStringLiteral("wer in jeder Frage 2 Kästchen zufällig ankreuzt"));
        // Never below the truth, and close enough to show one number.
        EXPECT_GE(chance.atMost.value(), chance.chance.value());
        EXPECT_FALSE(chance.ShownAsRange());
        // With 200 questions the bound may lie above the chance, as long as both show as one
        // number.
        if (c.questions <= 30) {
            EXPECT_TRUE(chance.Exact());
        }
    }
}

TEST(BestGuessCases, OneBoxInTheQuestionWithTwoRightReachesTheTopGrade)
{
    // Key A, AB, ABCD, ABC with weighed ticks: 3,5 points ("sehr gut") need
    // A right (1/4), half of AB (one tick, 1/2), ABCD (all four) and ABC
    // full (three ticks, 1/4): 1/32.
    const model::ExamDefinition definition = Definition(4, AnswerMode::SeveralRight, {0b0001, 0b0011, 0b1111, 0b0111});
    const BestGuess best(definition, Options(SeveralRightScoring::WeighedTicks));
    // The keys have 1, 2, 4 and 3 right options of four, which gives a grid of 12, so 3,5 points
    // are 42 units and the cast cuts nothing off.
    const GuessChance chance = best.AtLeast(static_cast<std::int64_t>(3.5 * best.UnitsPerPoint()));
    // Compared without a tolerance, as 1/32 is a power of two and has an exact floating value.
    EXPECT_EQ(chance.chance.value(), 1.0L / 32.0L);
    EXPECT_TRUE(chance.Exact());
    const OracleResult oracle = Oracle(definition, Options(SeveralRightScoring::WeighedTicks));
    // The same in whole numbers: there are 4 · 6 · 1 · 4 = 96 keys, and 3 of them must reach the
    // score.
    EXPECT_EQ(OracleAt(oracle, static_cast<std::int64_t>(3.5 * oracle.unitsPerPoint)) * 32, oracle.keys);
    EXPECT_EQ(StrategyText(chance.strategy),
              QStringLiteral("wer bei Fragen mit 3 richtigen Antworten 3, mit 4 richtigen Antworten alle, sonst 1 "
                             "Kästchen zufällig ankreuzt"));
}

// A test's own exact convolution of one strategy, question by question.
long double ChanceOfTicks(const model::ExamDefinition& definition, const ScoringOptions& options,
                          const std::function<int(OptionSet key)>& ticksFor, std::int64_t units)
{
    // One scorer serves the whole test, so its questions must share one size and one kind.
    const QuestionScorer scorer(definition.mode, definition.optionCount, options, definition.key);
    std::map<std::int64_t, long double> totals{{0, 1.0L}};
    for (const OptionSet key : definition.key) {
        const int z = definition.optionCount;
        // Must lie between 0 and z; otherwise no pattern matches and the totals run empty.
        const int ticks = ticksFor(key);
        std::map<std::int64_t, long double> next;
        // Counted first, because each pattern gets an equal share of the chance: three ticks in
        // five boxes make 10 patterns, each with 1/10.
        int patterns = 0;
        for (unsigned pattern = 0; pattern < (1u << z); ++pattern)
            patterns += std::popcount(pattern) == ticks ? 1 : 0;
        for (unsigned pattern = 0; pattern < (1u << z); ++pattern) {
            if (std::popcount(pattern) != ticks)
                continue;
            const int points = scorer.UnitsOf(static_cast<OptionSet>(pattern), key);
            for (const auto& [total, chance] : totals)
                next[total + points] += chance / patterns;
        }
        // Replaced after the last pattern, since each pattern must start from the totals before
        // this question.
        totals = std::move(next);
    }
    long double reaching = 0.0L;
    for (const auto& [total, chance] : totals)
        if (total >= units)
            reaching += chance;
    return reaching;
}

TEST(BestGuessCases, TwoHundredQuestionsWithOneToThreeRightAnswers)
{
    // Like the grading benchmark: 200 questions of five options, one to
    // three right. A pupil's 39,5 points were shown as 62,5 %; ticking
    // three boxes in questions with one right answer, four in those with
    // two and one in those with three reaches them with more than 98,5 %.
    std::vector<OptionSet> key;
    for (int q = 0; q < 200; ++q) {
        // The second and third right options lie 2 and 4 places on, modulo 5, so they never fall
        // on the first. q % 3 sets the count: 67 questions have one right option, 67 have two and
        // 66 have three.
        const int right = q % 5;
        OptionSet set = static_cast<OptionSet>(1u << right);
        if (q % 3 > 0)
            set = static_cast<OptionSet>(set | (1u << ((right + 2) % 5)));
        if (q % 3 > 1)
            set = static_cast<OptionSet>(set | (1u << ((right + 4) % 5)));
        key.push_back(set);
    }
    const model::ExamDefinition definition = Definition(5, AnswerMode::SeveralRight, key);
    const ScoringOptions weighed = Options(SeveralRightScoring::WeighedTicks);
    const BestGuess best(definition, weighed);
    // One to three right of five give a grid of lcm(1, 4, 2, 3) = 12, so 39,5 points are 474
    // units.
    const std::int64_t pupil = static_cast<std::int64_t>(39.5 * best.UnitsPerPoint());
    const long double reachable = ChanceOfTicks(
        definition, weighed,
        [](OptionSet k) {
            const int right = std::popcount(static_cast<unsigned>(k));
            return right == 1 ? 3 : right == 2 ? 4 : 1;
        },
        pupil);
    EXPECT_GT(reachable, 0.985L);
    const GuessChance chance = best.AtLeast(pupil);
    // The strategy found need not be the one given above, but it may not be worse. The factor
    // leaves room for rounding in two separate sums.
    EXPECT_GE(chance.chance.value(), reachable * (1.0L - 1e-12L));
    // Recomputing the chance from the strategy shows that the two parts of the result belong
    // together.
    ExpectSameChance(StrategyChance(definition, weighed, chance.strategy, pupil).value(), chance.chance.value());
    EXPECT_GE(chance.atMost.value(), chance.chance.value());

    // The pass mark (90 points): every tilted and moved strategy is a real
    // one, and its chance is what a convolution of its own gives.
    const GuessChance pass = best.AtLeast(90 * best.UnitsPerPoint());
    ExpectSameChance(StrategyChance(definition, weighed, pass.strategy, 90 * best.UnitsPerPoint()).value(),
                     pass.chance.value());
    EXPECT_GT(pass.chance.value(), 1e-19L);
    EXPECT_GE(pass.atMost.value(), pass.chance.value());
}

TEST(BestGuess, WithAPenaltyTheBestGuesserAnswersOnlySomeQuestions)
{
    // 30 questions of 4 options, a wrong answer costs 1 point: "mangelhaft"
    // (6 points) is reached by answering all with 0,0050 %, by answering 10
    // at random with about 0,042 %.
    std::vector<OptionSet> key;
    // Puts the right option at 0, 3, 2, 1 in turn.
    for (int q = 0; q < 30; ++q)
        key.push_back(static_cast<OptionSet>(1u << ((q * 3) % 4)));
    const model::ExamDefinition definition = Definition(4, AnswerMode::OneRight, key);
    const ScoringOptions options = Options(SeveralRightScoring::AllOrNothing, {1, 1});
    // The list of students can be empty, as the chances looked at here belong to the grades.
    const ClassGrading grading = GradeClass(definition, options, {});
    ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
    // Taken by its place in the list, so the name is checked next to show that it is the grade
    // meant.
    const GradeChance& poor = grading.grades[4];
    EXPECT_EQ(poor.grade, QStringLiteral("mangelhaft"));
    EXPECT_EQ(poor.minimumUnits, 6);
    EXPECT_EQ(poor.guess.strategy, AnsweringSome(definition, 10));
    // At least 8 right of 10: 8 − 2 = 6 points.
    EXPECT_EQ(poor.guess.chance.value(), numeric::GuessAtLeastProbability(8, 10, 0.25L).value());
    EXPECT_TRUE(poor.guess.Exact());
    EXPECT_NEAR(static_cast<double>(poor.guess.chance.value()), 0.00042, 0.00001);
    // Answering all 30 needs 18 right, as 18 − 12 = 6, while 8 right are enough when 10 are
    // answered.
    const long double everything = StrategyChance(definition, options, AnsweringSome(definition, 30), 6).value();
    EXPECT_NEAR(static_cast<double>(everything), 0.000050, 0.000005);
    EXPECT_EQ(StrategyText(poor.guess.strategy),
              QStringLiteral("wer 10 Fragen zufällig beantwortet und den Rest leer lässt"));
}

TEST(BestGuess, AllOrNothingWithKnownCountsTicksAsManyAsAreRight)
{
    // 20 questions with 1 right of 4, all-or-nothing: the guesser who ticks
    // one box per question passes (9 points) with about 4,1 %, exactly the
    // binomial tail of the numeric core.
    std::vector<OptionSet> key;
    for (int q = 0; q < 20; ++q)
        key.push_back(static_cast<OptionSet>(1u << (q % 4)));
    const model::ExamDefinition definition = Definition(4, AnswerMode::SeveralRight, key);
    const ClassGrading grading = GradeClass(definition, Options(SeveralRightScoring::AllOrNothing), {});
    ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
    // All-or-nothing has 1 unit per point, so 9 points mean 9 questions right of 20, each hit with
    // 1/4.
    const GuessChance& pass = PassGrade(grading).guess;
    EXPECT_EQ(pass.strategy, TicksAsManyAsRight(definition));
    EXPECT_EQ(pass.chance.value(), numeric::GuessAtLeastProbability(9, 20, 0.25L).value());
    EXPECT_TRUE(pass.Exact());
    EXPECT_NEAR(static_cast<double>(pass.chance.value()), 0.041, 0.001);
}

TEST(BestGuess, ABlankSheetEarnsNothingUnderEitherRuleForSeveralRightAnswers)
{
    // 20 questions of 5 options with 1 to 3 right: a blank and a fully
    // ticked sheet get 0 points, "ungenügend", under both rules offered.
    std::vector<OptionSet> key;
    // The right counts 1, 2, 3, 1, 2 repeat over the 20 questions.
    const OptionSet keys[] = {0b00001, 0b00110, 0b10101, 0b01000, 0b11000};
    for (int q = 0; q < 20; ++q)
        key.push_back(keys[q % 5]);
    const model::ExamDefinition definition = Definition(5, AnswerMode::SeveralRight, key);
    StudentAnswers blank = EmptyAnswers(20, 5);
    StudentAnswers full = EmptyAnswers(20, 5);
    for (auto& question : full.decisions)
        std::fill(question.begin(), question.end(), model::BoxDecision::Marked);
    // With two right of five a full sheet earns 2 · 1/2 and loses 3 · 1/3 under weighed ticks, and
    // it misses the exact set under all-or-nothing, so it ends at 0 both times.
    for (const SeveralRightScoring rule : {SeveralRightScoring::AllOrNothing, SeveralRightScoring::WeighedTicks}) {
        SCOPED_TRACE(static_cast<int>(rule));
        const ClassGrading grading = GradeClass(definition, Options(rule), {blank, full});
        ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
        for (const StudentResult& result : grading.students) {
            EXPECT_EQ(result.units, 0);
            // The grades run from best to worst, so the last index is the lowest grade.
            EXPECT_EQ(result.gradeIndex, static_cast<int>(definition.grades.size()) - 1);
            // At least 0 units are certain without a single tick, hence a chance of 1 and the
            // blank strategy.
            EXPECT_EQ(result.guess.chance.value(), 1.0L);
            EXPECT_EQ(result.guess.strategy, BlankStrategy());
        }
        EXPECT_LT(PassGrade(grading).guess.chance.value(), 0.01L);
    }
}

TEST(BestGuess, ComputedOnceAndKnownAfterwards)
{
    std::vector<OptionSet> key = EveryRightCount(40, 5, 0);
    const model::ExamDefinition definition = Definition(5, AnswerMode::SeveralRight, key);
    const BestGuess best(definition, Options(SeveralRightScoring::WeighedTicks));
    // Must be asked before AtLeast, which stores its result for Known even though best is const.
    EXPECT_FALSE(best.Known(18 * best.UnitsPerPoint()));
    const GuessChance computed = best.AtLeast(18 * best.UnitsPerPoint());
    ASSERT_TRUE(best.Known(18 * best.UnitsPerPoint()));
    EXPECT_EQ(*best.Known(18 * best.UnitsPerPoint()), computed);
    // Outside the scores nothing needs computing.
    EXPECT_EQ(best.Known(0)->chance.value(), 1.0L);
    // One unit above the maximum is already impossible, so the chance is 0 without a call of
    // AtLeast.
    EXPECT_EQ(best.Known(best.MaximumUnits() + 1)->chance.value(), 0.0L);
}

TEST(BestGuess, StrategiesAreNamedInGerman)
{
    const model::ExamDefinition oneRight = Definition(4, AnswerMode::OneRight, std::vector<OptionSet>(20, 1));
    const model::ExamDefinition several = Definition(5, AnswerMode::SeveralRight, EveryRightCount(20, 5, 0));
    // The numbers stand for options, right options, ticks and questions: here 4 questions with one
    // right of five get 2 ticks each.
    const TickGroup oneOfFive{AnswerMode::SeveralRight, 5, 1, 2, 4};
    // Groups that agree in options and right options split the questions of that kind between
    // them: counts of 3 and 1 are worded as "bei 3 der 4 Fragen", with the rest named after it.
    const struct {
        GuessStrategy strategy;
        const char* text;
    } cases[] = {
        {BlankStrategy(), "wer alles leer lässt"},
        {AnsweringSome(oneRight, 20), "wer jede Frage zufällig beantwortet"},
        {AnsweringSome(oneRight, 1), "wer 1 Frage zufällig beantwortet und den Rest leer lässt"},
        {AnsweringSome(oneRight, 7), "wer 7 Fragen zufällig beantwortet und den Rest leer lässt"},
        {SameTicksEverywhere(several, 5), "wer alle Kästchen ankreuzt"},
        {SameTicksEverywhere(several, 2), "wer in jeder Frage 2 Kästchen zufällig ankreuzt"},
        {TicksAsManyAsRight(several),
         "wer je Frage so viele Kästchen zufällig ankreuzt, wie sie richtige Antworten hat"},
        {{{oneOfFive, {AnswerMode::SeveralRight, 5, 2, 1, 4}, {AnswerMode::SeveralRight, 5, 3, 1, 4}}},
         "wer bei Fragen mit einer richtigen Antwort 2, sonst 1 Kästchen zufällig ankreuzt"},
        {{{oneOfFive, {AnswerMode::SeveralRight, 5, 2, 0, 4}, {AnswerMode::SeveralRight, 5, 3, 0, 4}}},
         "wer bei Fragen mit einer richtigen Antwort 2, sonst kein Kästchen zufällig ankreuzt"},
        // Sizes that differ are named with the kind.
        {{{{AnswerMode::SeveralRight, 4, 1, 2, 3}, {AnswerMode::SeveralRight, 5, 1, 1, 3}}},
         "wer bei Fragen mit einer richtigen von 4 Antworten 2 und mit einer richtigen von 5 Antworten 1 Kästchen "
         "zufällig ankreuzt"},
        {{{{AnswerMode::SeveralRight, 5, 1, 2, 18}, {AnswerMode::SeveralRight, 5, 1, 3, 2}}},
         "wer in 18 Fragen 2 und in den anderen 3 Kästchen zufällig ankreuzt"},
        {{{{AnswerMode::SeveralRight, 5, 1, 2, 3},
           {AnswerMode::SeveralRight, 5, 1, 3, 1},
           {AnswerMode::SeveralRight, 5, 2, 0, 4}}},
         "wer bei 3 der 4 Fragen mit einer richtigen Antwort 2, bei der anderen 3 und bei Fragen mit 2 richtigen "
         "Antworten kein Kästchen zufällig ankreuzt"},
        // One question left over is "der anderen".
        {{{{AnswerMode::SeveralRight, 5, 1, 3, 19}, {AnswerMode::SeveralRight, 5, 1, 4, 1}}},
         "wer in 19 Fragen 3 und in der anderen 4 Kästchen zufällig ankreuzt"},
        {{{{AnswerMode::SeveralRight, 5, 1, 1, 2},
           {AnswerMode::SeveralRight, 5, 1, 2, 3},
           {AnswerMode::SeveralRight, 5, 1, 3, 4}}},
         "wer in 2 Fragen 1, in 3 weiteren 2 und in den anderen 3 Kästchen zufällig ankreuzt"},
        {{{{AnswerMode::SeveralRight, 5, 2, 2, 3},
           {AnswerMode::SeveralRight, 5, 2, 3, 2},
           {AnswerMode::SeveralRight, 5, 1, 1, 4}}},
         "wer bei Fragen mit einer richtigen Antwort 1 und bei 3 der 5 Fragen mit 2 richtigen Antworten 2, bei den "
         "anderen 3 Kästchen zufällig ankreuzt"},
    };
    // The expected texts hold umlauts, so they are decoded as UTF-8 before the comparison.
    for (const auto& c : cases)
        EXPECT_EQ(StrategyText(c.strategy), QString::fromUtf8(c.text));
}

} // namespace
} // namespace boegen::grading
