#include "question_scorer.h"

#include "box_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using testing::Boxes;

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
constexpr auto kShare = SeveralRightScoring::PerOption;
constexpr auto kAll = SeveralRightScoring::AllOrNothing;
constexpr PenaltyFraction kNoPenalty{0, 1};
constexpr PenaltyFraction kThird{1, 3};

// Keys as bitmasks: 0b0010 = B, 0b1010 = B and D.
const ScoringCase kCases[] = {
    {"one right: the right box", kOne, kShare, kNoPenalty, 0b0010, ".x..", true, 1},
    {"one right: a wrong box", kOne, kShare, kNoPenalty, 0b0010, "x...", true, 0},
    {"one right: nothing", kOne, kShare, kNoPenalty, 0b0010, "....", true, 0},
    {"one right: right and wrong marked", kOne, kShare, kNoPenalty, 0b0010, "xx..", true, 0},
    {"one right: wrong withdrawn, right marked", kOne, kShare, kNoPenalty, 0b0010, "wx..", true, 1},
    {"one right: right withdrawn", kOne, kShare, kNoPenalty, 0b0010, ".w..", true, 0},
    {"one right: doubtful box", kOne, kShare, kNoPenalty, 0b0010, ".x.?", false, 0},
    {"penalty: right", kOne, kShare, kThird, 0b0010, ".x..", true, 3},
    {"penalty: wrong costs a third", kOne, kShare, kThird, 0b0010, "...x", true, -1},
    {"penalty: empty costs nothing", kOne, kShare, kThird, 0b0010, "....", true, 0},
    {"penalty: only withdrawn is empty", kOne, kShare, kThird, 0b0010, "w..w", true, 0},
    {"penalty: two marks are wrong", kOne, kShare, kThird, 0b0010, ".xx.", true, -1},
    {"penalty 2/4 on a grid of halves", kOne, kShare, {2, 4}, 0b0010, "x...", true, -1},
    {"share: all judged right", kSeveral, kShare, kNoPenalty, 0b1010, ".x.x", true, 4},
    {"share: one right option missed", kSeveral, kShare, kNoPenalty, 0b1010, ".x..", true, 3},
    {"share: one wrong option marked", kSeveral, kShare, kNoPenalty, 0b1010, "xx.x", true, 3},
    {"share: everything inverted", kSeveral, kShare, kNoPenalty, 0b1010, "x.x.", true, 0},
    {"share: nothing marked", kSeveral, kShare, kNoPenalty, 0b1010, "....", true, 2},
    {"share: withdrawn is unmarked", kSeveral, kShare, kNoPenalty, 0b1010, "wx.x", true, 4},
    {"share: doubtful box", kSeveral, kShare, kNoPenalty, 0b1010, ".x?x", false, 0},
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
        const QuestionScorer scorer(c.mode, static_cast<int>(c.boxes.size()), options);
        const QuestionScore score = scorer.Score(Boxes(c.boxes), c.key);
        EXPECT_EQ(score.scored, c.scored);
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
    const GridCase cases[] = {
        {kOne, kShare, kNoPenalty, 4, 1, 0},     {kOne, kShare, kThird, 4, 3, -1},
        {kOne, kShare, {3, 6}, 5, 2, -1},        {kOne, kShare, {1, 1}, 3, 1, -1},
        {kSeveral, kShare, kNoPenalty, 7, 7, 0}, {kSeveral, kAll, kNoPenalty, 7, 1, 0},
    };
    for (const GridCase& c : cases) {
        ScoringOptions options;
        options.severalRight = c.severalRight;
        options.wrongAnswerPenalty = c.penalty;
        const QuestionScorer scorer(c.mode, c.optionCount, options);
        EXPECT_EQ(scorer.UnitsPerPoint(), c.unitsPerPoint);
        EXPECT_EQ(scorer.RightUnits(), c.unitsPerPoint);
        EXPECT_EQ(scorer.WrongUnits(), c.wrongUnits);
    }
}

TEST(QuestionScorer, TenOptionsUseEveryBitOfTheKey)
{
    ScoringOptions options;
    const QuestionScorer scorer(kSeveral, 10, options);
    const model::OptionSet key = 0b1000000001; // A and J
    EXPECT_EQ(scorer.Score(Boxes("x........x"), key).units, 10);
    EXPECT_EQ(scorer.Score(Boxes("x........."), key).units, 9);
    EXPECT_EQ(scorer.Score(Boxes(".xxxxxxxx."), key).units, 0);
}

} // namespace
} // namespace boegen::grading
