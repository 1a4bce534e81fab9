/*
 * Checks how QuestionScorer turns the boxes of one question into whole units. The constructor
 * fixes the grid, the units that make one point, from the mode, the options and, if given, the
 * keys to be scored. Score then takes the box decisions and leaves a question with a doubtful box
 * unscored, while UnitsOf takes the marked boxes directly as a bitmask. A table covers the rules
 * case by case, and the later tests cover the grids and the weighed ticks with up to the largest
 * number of options.
 */
#include "question_scorer.h"

#include "box_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using testing::Boxes;

// In boxes each character is one option: x marked, w withdrawn, ? doubtful and a dot for empty.
// The text starts with A, while A is the lowest bit of the key, so the two read in opposite
// directions: ".x.." matches 0b0010.
struct ScoringCase {
    const char* what;
    AnswerMode mode;
    SeveralRightScoring severalRight;
    PenaltyFraction penalty;
    model::OptionSet key;
    std::string_view boxes;
    bool scored;
    int units;
};

constexpr auto kOne = AnswerMode::OneRight;
constexpr auto kSeveral = AnswerMode::SeveralRight;
constexpr auto kTicks = SeveralRightScoring::WeighedTicks;
constexpr auto kAll = SeveralRightScoring::AllOrNothing;
constexpr PenaltyFraction kNoPenalty{0, 1};
constexpr PenaltyFraction kThird{1, 3};

// Keys as bitmasks: 0b0010 = B, 0b1010 = B and D.
const ScoringCase kCases[] = {
    {"one right: the right box", kOne, kAll, kNoPenalty, 0b0010, ".x..", true, 1},
    {"one right: a wrong box", kOne, kAll, kNoPenalty, 0b0010, "x...", true, 0},
    {"one right: nothing", kOne, kAll, kNoPenalty, 0b0010, "....", true, 0},
    {"one right: right and wrong marked", kOne, kAll, kNoPenalty, 0b0010, "xx..", true, 0},
    {"one right: wrong withdrawn, right marked", kOne, kAll, kNoPenalty, 0b0010, "wx..", true, 1},
    {"one right: right withdrawn", kOne, kAll, kNoPenalty, 0b0010, ".w..", true, 0},
    {"one right: doubtful box", kOne, kAll, kNoPenalty, 0b0010, ".x.?", false, 0},
    {"penalty: right", kOne, kAll, kThird, 0b0010, ".x..", true, 3},
    {"penalty: wrong costs a third", kOne, kAll, kThird, 0b0010, "...x", true, -1},
    {"penalty: empty costs nothing", kOne, kAll, kThird, 0b0010, "....", true, 0},
    {"penalty: only withdrawn is empty", kOne, kAll, kThird, 0b0010, "w..w", true, 0},
    {"penalty: two marks are wrong", kOne, kAll, kThird, 0b0010, ".xx.", true, -1},
    {"penalty 2/4 on a grid of halves", kOne, kAll, {2, 4}, 0b0010, "x...", true, -1},
    // B and D right of four: a right tick earns 1/2, a wrong tick costs 1/2 (2 units a point).
    {"ticks: both right", kSeveral, kTicks, kNoPenalty, 0b1010, ".x.x", true, 2},
    {"ticks: one right option missed", kSeveral, kTicks, kNoPenalty, 0b1010, ".x..", true, 1},
    {"ticks: one wrong option marked", kSeveral, kTicks, kNoPenalty, 0b1010, "xx.x", true, 1},
    {"ticks: everything ticked earns nothing", kSeveral, kTicks, kNoPenalty, 0b1010, "xxxx", true, 0},
    {"ticks: everything inverted is floored at 0", kSeveral, kTicks, kNoPenalty, 0b1010, "x.x.", true, 0},
    {"ticks: nothing marked earns nothing", kSeveral, kTicks, kNoPenalty, 0b1010, "....", true, 0},
    {"ticks: withdrawn is unmarked", kSeveral, kTicks, kNoPenalty, 0b1010, "wx.x", true, 2},
    {"ticks: doubtful box", kSeveral, kTicks, kNoPenalty, 0b1010, ".x?x", false, 0},
    {"all-or-nothing: all right", kSeveral, kAll, kNoPenalty, 0b1010, ".x.x", true, 1},
    {"all-or-nothing: one missed", kSeveral, kAll, kNoPenalty, 0b1010, ".x..", true, 0},
    {"all-or-nothing: withdrawn wrong one", kSeveral, kAll, kNoPenalty, 0b1010, "wx.x", true, 1},
    {"all-or-nothing: doubtful box", kSeveral, kAll, kNoPenalty, 0b1010, "?x.x", false, 0},
};

TEST(QuestionScorer, ScoresEachCaseOfTheTable)
{
    for (const ScoringCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ScoringOptions options;
        options.severalRight = c.severalRight;
        options.wrongAnswerPenalty = c.penalty;
        // With weighed ticks the scorer's grid fits the key's counts (here 2 of 4: 2 units a point).
        const QuestionScorer scorer(c.mode, static_cast<int>(c.boxes.size()), options, {c.key});
        const QuestionScore score = scorer.Score(Boxes(c.boxes), c.key);
        EXPECT_EQ(score.scored, c.scored);
        // Units mean nothing for an unscored question, so the table's 0 is not compared there.
        if (c.scored) {
            EXPECT_EQ(score.units, c.units);
        }
    }
}

TEST(QuestionScorer, GridOfEachModeMakesAQuestionWorthOnePoint)
{
    struct GridCase {
        AnswerMode mode;
        SeveralRightScoring severalRight;
        PenaltyFraction penalty;
        int optionCount;
        int unitsPerPoint;
        int wrongUnits;
    };
    // A penalty is reduced first: 3/6 needs a grid of 2, not 6. With ticks and no key the grid
    // must suit any number of right options among seven: 420 is the smallest number that 1 to 7
    // all divide, so each 1/k and 1/(7 − k) is a whole number of units.
    const GridCase cases[] = {
        {kOne, kAll, kNoPenalty, 4, 1, 0},     {kOne, kAll, kThird, 4, 3, -1},
        {kOne, kAll, {3, 6}, 5, 2, -1},        {kOne, kAll, {1, 1}, 3, 1, -1},
        {kSeveral, kTicks, kNoPenalty, 7, 420, 0}, {kSeveral, kAll, kNoPenalty, 7, 1, 0},
    };
    for (const GridCase& c : cases) {
        ScoringOptions options;
        options.severalRight = c.severalRight;
        options.wrongAnswerPenalty = c.penalty;
        const QuestionScorer scorer(c.mode, c.optionCount, options);
        EXPECT_EQ(scorer.UnitsPerPoint(), c.unitsPerPoint);
        EXPECT_EQ(scorer.RightUnits(), c.unitsPerPoint);
        // Weighed ticks report 0 here although a wrong tick costs something: that cost depends on
        // how many options of the question are wrong.
        EXPECT_EQ(scorer.WrongUnits(), c.wrongUnits);
    }
}

TEST(QuestionScorer, TenOptionsUseEveryBitOfTheKey)
{
    ScoringOptions options;
    options.severalRight = kTicks;
    // Eight units hold both weights: a right tick is worth 4 and a wrong one costs 1. So both
    // right make 8, one alone 4, both with one wrong 7, and the eight wrong ticks make −8, which
    // is floored at 0.
    const model::OptionSet key = 0b1000000001; // A and J: 1/2 a right tick, 1/8 a wrong one
    const QuestionScorer scorer(kSeveral, 10, options, {key});
    EXPECT_EQ(scorer.UnitsPerPoint(), 8);
    EXPECT_EQ(scorer.Score(Boxes("x........x"), key).units, 8);
    EXPECT_EQ(scorer.Score(Boxes("x........."), key).units, 4);
    EXPECT_EQ(scorer.Score(Boxes("xx.......x"), key).units, 7);
    EXPECT_EQ(scorer.Score(Boxes(".xxxxxxxx."), key).units, 0);
}

TEST(QuestionScorer, WeighedTicksGiveBlankAndFullSheetsNothingWhateverTheKey)
{
    ScoringOptions options;
    options.severalRight = kTicks;
    for (int z = 2; z <= model::kMaxOptions; ++z) {
        const auto all = static_cast<model::OptionSet>((1u << z) - 1u);
        // Leaves out the key with every option right, where ticking everything earns the full
        // point. For all others a full sheet earns k × 1/k and loses (z − k) × 1/(z − k), which
        // cancels to 0.
        for (unsigned key = 1; key < all; ++key) {
            SCOPED_TRACE(::testing::Message() << "z=" << z << " key=" << key);
            // A new scorer for each key, as the grid is fitted to the key it is given.
            const QuestionScorer scorer(kSeveral, z, options, {static_cast<model::OptionSet>(key)});
            EXPECT_EQ(scorer.UnitsOf(0, static_cast<model::OptionSet>(key)), 0);
            EXPECT_EQ(scorer.UnitsOf(all, static_cast<model::OptionSet>(key)), 0);
            EXPECT_EQ(scorer.UnitsOf(static_cast<model::OptionSet>(key), static_cast<model::OptionSet>(key)),
                      scorer.RightUnits());
        }
    }
}

} // namespace
} // namespace boegen::grading
