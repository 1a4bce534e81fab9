/*
 * The tests hold the score distribution that AnsweringEverything computes for pure guessing
 * against results reached another way. Small tests are checked by scoring each possible guess with
 * QuestionScorer, tests of 200 questions by the binomial tail from GuessAtLeastProbability. Scores
 * are whole units, UnitsPerPoint of them to a point: Exactly gives the chance of one total and
 * AtLeast the chance of that total or more. Both sides of a comparison must get the same key and
 * options, because the chances, and with weighed ticks the size of a unit, depend on them.
 */
#include "guess_distribution.h"

#include "core/guess_probability.h"
#include "question_scorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::BoxDecision;
using model::OptionSet;

void ExpectClose(long double actual, long double expected)
{
    // The tolerance is relative, so a tail of 1e-20 must match to 1e-30 and not merely be small.
    // The floor of 1e-300 keeps it above zero where the expected chance is 0.
    const long double tolerance = std::max(1e-300L, std::fabs(expected) * 1e-10L);
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), static_cast<double>(tolerance))
        << "relative difference " << static_cast<double>((actual - expected) / expected);
}

ScoringOptions Options(SeveralRightScoring severalRight, PenaltyFraction penalty)
{
    ScoringOptions options;
    options.severalRight = severalRight;
    options.wrongAnswerPenalty = penalty;
    return options;
}

// Every way a guesser can fill in the test, each with its chance, scored by
// the real scorer against a key that differs per question: the chance of
// every total (a negative total counted as 0).
std::vector<OptionSet> SmallKey(int questionCount, int optionCount, AnswerMode mode)
{
    std::vector<OptionSet> key;
    // One right: the right letter moves on by one per question and wraps. Several right: the
    // remainder plus 1 lies between 1 and 2^optionCount − 1, so no question gets an empty key.
    // With three options the first four keys are 2, 7, 5 and 3, so the number of right options
    // varies too.
    for (int q = 0; q < questionCount; ++q)
        key.push_back(mode == AnswerMode::OneRight ? OptionSet(1u << (q % optionCount))
                                                   : OptionSet((q * 5 + 1) % ((1u << optionCount) - 1) + 1));
    return key;
}

model::ExamDefinition Definition(int questionCount, int optionCount, AnswerMode mode, std::vector<OptionSet> key)
{
    model::ExamDefinition definition;
    definition.questionCount = questionCount;
    definition.optionCount = optionCount;
    definition.mode = mode;
    definition.key = std::move(key);
    definition.grades = model::DefaultGrades(questionCount);
    return definition;
}

// Visits choices^questionCount guesses, at most 16^4 = 65,536 in the test below. The number grows
// too fast for this to serve larger tests.
std::map<std::int64_t, long double> EnumeratedScores(int questionCount, int optionCount, AnswerMode mode,
                                                     const ScoringOptions& options)
{
    // The caller builds the distribution from the same SmallKey. With another key the two sides
    // could count in different units and the totals would not be comparable.
    const std::vector<OptionSet> key = SmallKey(questionCount, optionCount, mode);
    const QuestionScorer scorer(mode, optionCount, options, key);

    // One guess per question: an option index, or a subset of the options.
    const int choices = mode == AnswerMode::OneRight ? optionCount : 1 << optionCount;
    // All guesses for a question are equally likely: 1/4 each for four letters, 1/16 each for the
    // subsets of four boxes, the empty subset included.
    const long double chance = 1.0L / choices;
    std::map<std::int64_t, long double> scores;
    // A counter with one digit per question, in base choices. It starts at all zeros: option A
    // everywhere, or no box ticked at all.
    std::vector<int> guess(static_cast<std::size_t>(questionCount), 0);
    while (true) {
        std::int64_t total = 0;
        long double probability = 1.0L;
        for (int q = 0; q < questionCount; ++q) {
            std::vector<BoxDecision> boxes(static_cast<std::size_t>(optionCount), BoxDecision::Empty);
            const int g = guess[static_cast<std::size_t>(q)];
            for (int option = 0; option < optionCount; ++option) {
                // With one right answer exactly one box is marked, so a guesser never leaves a
                // question blank. With several, bit number option of g decides, so g = 5 marks A
                // and C.
                const bool marked = mode == AnswerMode::OneRight ? option == g : ((g >> option) & 1) != 0;
                if (marked)
                    boxes[static_cast<std::size_t>(option)] = BoxDecision::Marked;
            }
            total += scorer.Score(boxes, key[static_cast<std::size_t>(q)]).units;
            probability *= chance;
        }
        // Only the finished total is clipped, not the single question: at a penalty of 1/3, one
        // right and two wrong make 3 − 1 − 1 = 1 unit, while four wrong make −4 and count as 0.
        // Guesses with the same total add up in one entry.
        scores[std::max<std::int64_t>(total, 0)] += probability;

        // Adds 1 to the counter: a digit that reaches choices goes back to 0 and carries into the
        // next question, so with three choices (2, 0) becomes (0, 1). A carry out of the last
        // question means that every guess has been visited.
        int q = 0;
        while (q < questionCount && ++guess[static_cast<std::size_t>(q)] == choices)
            guess[static_cast<std::size_t>(q++)] = 0;
        if (q == questionCount)
            break;
    }
    return scores;
}

// The test fills this by position, option count before question count. Both are int, so a swap
// would compile and quietly test other sizes.
struct SmallCase {
    AnswerMode mode;
    SeveralRightScoring severalRight;
    PenaltyFraction penalty;
    int optionCount;
    int questionCount;
};

TEST(GuessDistribution, MatchesEveryGuessEnumeratedOnSmallTests)
{
    std::vector<SmallCase> cases;
    for (int z = 2; z <= 4; ++z) {
        for (int n = 1; n <= 4; ++n) {
            for (PenaltyFraction penalty : {PenaltyFraction{0, 1}, PenaltyFraction{1, 3}, PenaltyFraction{1, 2},
                                            PenaltyFraction{2, 3}, PenaltyFraction{1, 1}})
                cases.push_back({AnswerMode::OneRight, SeveralRightScoring::AllOrNothing, penalty, z, n});
            // A penalty goes only with one right answer, and CheckScoringOptions refuses it
            // otherwise, so these cases keep 0/1. Together the loops make 12 × (5 + 2) = 84 cases.
            for (auto scoring : {SeveralRightScoring::WeighedTicks, SeveralRightScoring::AllOrNothing})
                cases.push_back({AnswerMode::SeveralRight, scoring, {0, 1}, z, n});
        }
    }
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "z=" << c.optionCount << " n=" << c.questionCount << " mode="
                                          << static_cast<int>(c.mode) << " scoring=" << static_cast<int>(c.severalRight)
                                          << " penalty=" << c.penalty.numerator << "/" << c.penalty.denominator);
        const ScoringOptions options = Options(c.severalRight, c.penalty);
        const GuessDistribution distribution = AnsweringEverything(
            Definition(c.questionCount, c.optionCount, c.mode, SmallKey(c.questionCount, c.optionCount, c.mode)),
            options);
        const auto scores = EnumeratedScores(c.questionCount, c.optionCount, c.mode, options);
        // The map is ordered, so its last key is the best total, reached by the guess that gets
        // everything right. The loop below runs from this maximum, hence the assertion that stops
        // the test.
        ASSERT_EQ(distribution.MaximumUnits(), scores.rbegin()->first);

        // Going down from the maximum, the running sum is the chance of at least units at each
        // step. Totals absent from the map cannot be reached and must have chance 0: a single
        // question with a penalty of 1/3 gives 3 units or 0, never 1 or 2.
        long double tail = 0.0L;
        for (std::int64_t units = distribution.MaximumUnits(); units >= 0; --units) {
            const auto found = scores.find(units);
            const long double exactly = found == scores.end() ? 0.0L : found->second;
            tail += exactly;
            ExpectClose(distribution.Exactly(units).value(), exactly);
            ExpectClose(distribution.AtLeast(units).value(), tail);
        }
        // Outside the range the answers are certain, so they are compared exactly: a sum that
        // merely rounds to about 1 would not pass.
        EXPECT_EQ(distribution.AtLeast(-1).value(), 1.0L);
        EXPECT_EQ(distribution.AtLeast(distribution.MaximumUnits() + 1).value(), 0.0L);
    }
}

TEST(GuessDistribution, AllOrNothingIsTheCoreBinomialTailAndAgreesWithItsConvolution)
{
    struct TailCase {
        AnswerMode mode;
        int optionCount;
        // The chance of guessing one question right: 1/z with one right letter, 1/2^z where every
        // box must be as in the key, so 1/8 for three boxes.
        long double q;
    };
    const TailCase cases[] = {{AnswerMode::OneRight, 4, 0.25L},
                              {AnswerMode::OneRight, 3, 1.0L / 3.0L},
                              {AnswerMode::SeveralRight, 3, 0.125L},
                              {AnswerMode::SeveralRight, 10, 1.0L / 1024.0L}};
    constexpr int n = 200;
    for (const TailCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "z=" << c.optionCount << " mode=" << static_cast<int>(c.mode));
        // Every question has all options right, so each is right with the same chance.
        const OptionSet all = static_cast<OptionSet>((1u << c.optionCount) - 1u);
        const std::vector<OptionSet> key(n, c.mode == AnswerMode::OneRight ? OptionSet(1) : all);
        const GuessDistribution distribution = AnsweringEverything(Definition(n, c.optionCount, c.mode, key),
                                                                   Options(SeveralRightScoring::AllOrNothing, {}));
        EXPECT_TRUE(distribution.FromBinomialTail());
        ASSERT_EQ(distribution.MaximumUnits(), n);
        for (int k = 1; k <= n; ++k) {
            const long double tail = numeric::GuessAtLeastProbability(k, n, c.q).value();
            // Exact equality, without tolerance: AtLeast must hand on the very value of the core
            // function, not a sum of its own.
            EXPECT_EQ(distribution.AtLeast(k).value(), tail);
            // The chart's chances come from the convolution: they must add up to the same tail.
            long double summed = 0.0L;
            // Starts at n, where the chances are tiniest, so that they are not lost in rounding
            // against a sum that is already large.
            for (int j = n; j >= k; --j)
                summed += distribution.Exactly(j).value();
            ExpectClose(summed, tail);
        }
    }
}

TEST(GuessDistribution, PenaltyOnALargeTestNeedsEnoughRightAnswersToOutweighTheWrongOnes)
{
    // Every guessed question is answered, so r right answers give
    // 3r − (n − r) units with a penalty of 1/3, clipped at 0.
    constexpr int n = 200;
    constexpr int z = 4;
    const GuessDistribution distribution = AnsweringEverything(
        Definition(n, z, AnswerMode::OneRight, SmallKey(n, z, AnswerMode::OneRight)),
        Options(SeveralRightScoring::AllOrNothing, {1, 3}));
    ASSERT_EQ(distribution.UnitsPerPoint(), 3);
    ASSERT_EQ(distribution.MaximumUnits(), 3 * n);
    for (int units : {1, 2, 4, 40, 41, 100, 300, 599, 600}) {
        // The total is 4r − n, so it moves in steps of 4. For 1 unit, (1 + 200 + 3) / 4 = 51 right
        // answers are needed: 51 give 4 units, 50 give 0. The units tested lie on such steps and
        // between them, up to both ends of the range.
        const int rightNeeded = (units + n + 3) / 4; // ceil((units + n) / 4)
        ExpectClose(distribution.AtLeast(units).value(),
                    numeric::GuessAtLeastProbability(rightNeeded, n, 0.25L).value());
    }
    // Fewer than 50 right answers leave 0 points: all that mass sits at 0.
    ExpectClose(distribution.Exactly(0).value(), 1.0L - numeric::GuessAtLeastProbability(51, n, 0.25L).value());
}

TEST(GuessDistribution, ExpectedStudentsCoverTheGridAndTheWholeClass)
{
    // Two right of four in each question: a point is 2 units (1/k = 1/2,
    // 1/(z − k) = 1/2), three questions give 0 … 6 units.
    const std::vector<OptionSet> key(3, OptionSet(0b0011));
    const GuessDistribution distribution = AnsweringEverything(Definition(3, 4, AnswerMode::SeveralRight, key),
                                                               Options(SeveralRightScoring::WeighedTicks, {}));
    ASSERT_EQ(distribution.UnitsPerPoint(), 2);
    const auto expected = ExpectedStudentsByScore(distribution, 30);
    ASSERT_EQ(expected.size(), 7u);
    long double students = 0.0L;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // One entry per unit, zero included, so index i stands for i units. Halves are exact in
        // binary, which allows the comparison without tolerance.
        EXPECT_EQ(expected[i].points, static_cast<long double>(i) / 2.0L);
        students += expected[i].students.value();
    }
    ExpectClose(students, 30.0L);
    // One question gives 2 units only with both right and no wrong ticks
    // (1/16), 1 unit with one right and no wrong tick (2/16), else 0
    // (13/16); all three at 2 units: (1/16)^3.
    ExpectClose(expected[6].students.value(), 30.0L / 4096.0L);
}

} // namespace
} // namespace boegen::grading
