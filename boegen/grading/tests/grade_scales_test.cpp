/*
 * Checks grade thresholds against the chance that a guesser reaches them. A helper builds an exam
 * with a cyclic key, a scale is looked up by name, and both go either through
 * ScaleAgainstGuessing, which applies the scale as it stands, or through ProposeAgainstGuessing,
 * which also takes a chance that the pass must not exceed. Both return a table with an error text
 * and one row per grade, and a refused proposal has no rows. StoredGrades turns a table into the
 * grades the model keeps, which CheckGrades then has to accept. Expected chances come from
 * binomial tails.
 */
#include "best_guess.h"
#include "grade_scales.h"
#include "grade_table.h"

#include "core/guess_probability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::OptionSet;

// P(Bin(n, p) = k).
long double Binomial(int n, int k, long double p)
{
    // Builds "n choose k" one factor at a time, so no large factorial is needed; after step i it
    // holds n over i + 1. For n = 2, k = 1, p = 0.6 this gives 2 · 0.6 · 0.4 = 0.48. With k = 0
    // the loop is skipped and the factor stays 1.
    long double choose = 1.0L;
    for (int i = 0; i < k; ++i)
        choose = choose * (n - i) / (i + 1);
    return choose * std::pow(p, k) * std::pow(1.0L - p, n - k);
}

// The key gives each question exactly one right option, in SeveralRight mode too, and walks
// through the letters in turn. With 30 questions of 4 options A and B are right 8 times, C and D 7
// times.
model::ExamDefinition Exam(int questionCount, int optionCount, AnswerMode mode)
{
    model::ExamDefinition definition;
    definition.questionCount = questionCount;
    definition.optionCount = optionCount;
    definition.mode = mode;
    definition.grades = model::DefaultGrades(questionCount);
    for (int q = 0; q < questionCount; ++q)
        definition.key.push_back(static_cast<OptionSet>(1u << (q % optionCount)));
    return definition;
}

TEST(GradeScales, ThresholdsAreWholePointsWithPercentAndTheBestGuessersChance)
{
    const struct {
        const char* scale;
        std::vector<const char*> points;
        std::vector<int> percents;
    } cases[] = {
        {"standard", {"27", "22", "18", "14", "6", "0"}, {90, 73, 60, 47, 20, 0}},
        {"kammer", {"28", "25", "21", "15", "9", "0"}, {93, 83, 70, 50, 30, 0}},
    };
    const model::ExamDefinition definition = Exam(30, 4, AnswerMode::OneRight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const GradeScale* scale = FindGradeScale(QString::fromUtf8(c.scale));
        ASSERT_NE(scale, nullptr);
        const GradeTableAgainstGuessing table = ScaleAgainstGuessing(definition, {}, *scale);
        ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
        ASSERT_EQ(table.thresholds.size(), c.points.size());
        // The percentages belong to the whole points, not to the scale's own limits: 22 of 30 is
        // 73.3 and shows as 73, 14 of 30 is 46.7 and shows as 47.
        for (std::size_t g = 0; g < c.points.size(); ++g) {
            EXPECT_EQ(table.thresholds[g].points, QString::fromUtf8(c.points[g]));
            EXPECT_EQ(table.thresholds[g].percent, c.percents[g]);
            // The units can stand in for a number of right answers because one right answer is
            // worth one unit here; a penalty would make the grid finer and break this. The
            // comparison below is exact, without a tolerance, so both sides must come to the same
            // long double.
            const long double tail =
                numeric::GuessAtLeastProbability(static_cast<int>(table.thresholds[g].units), 30, 0.25L).value();
            EXPECT_EQ(table.thresholds[g].guess.chance.value(), tail);
        }
    }
}

TEST(GradeScales, TheUpperSchoolScaleHasSixteenGradesAndPassesAtFivePoints)
{
    const GradeScale* scale = FindGradeScale(QStringLiteral("Oberstufe"));
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(scale->grades.size(), 16u);
    EXPECT_EQ(scale->grades.front().grade, QStringLiteral("15 Punkte"));
    // The grades run down from 15 points at index 0, so 5 points stands at index 10, the row read
    // again from the stored grades below.
    EXPECT_EQ(scale->grades[static_cast<std::size_t>(scale->passIndex)].grade, QStringLiteral("5 Punkte"));
    EXPECT_EQ(scale->grades[static_cast<std::size_t>(scale->passIndex)].percent, 45);
    EXPECT_EQ(scale->grades.back().percent, 0);
    // Strictly falling, since two grades with the same percentage would leave one of them
    // unreachable.
    for (std::size_t g = 1; g < scale->grades.size(); ++g)
        EXPECT_LT(scale->grades[g].percent, scale->grades[g - 1].percent);
    const GradeTableAgainstGuessing table = ScaleAgainstGuessing(Exam(40, 4, AnswerMode::OneRight), {}, *scale);
    EXPECT_EQ(table.thresholds.size(), 16u);
    // The file stores it as it is: sixteen rows, falling, passing where the
    // scale passes.
    const auto stored = StoredGrades(table);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 16u);
    EXPECT_EQ(stored->front().minimumPoints, 38.0); // 95 % of 40
    EXPECT_EQ((*stored)[10].minimumPoints, 18.0);   // 5 points: 45 %
    EXPECT_EQ(stored->back().minimumPoints, 0.0);
    EXPECT_TRUE(model::CheckGrades(*stored, 40).isEmpty()) << model::CheckGrades(*stored, 40).toStdString();
    // PassGradeIndex is given nothing but the number of grades, so its answers for 16 and for 6
    // must agree with the pass index each scale carries.
    EXPECT_EQ(PassGradeIndex(stored->size()), scale->passIndex);
    EXPECT_EQ(PassGradeIndex(6), FindGradeScale(QStringLiteral("standard"))->passIndex);
    EXPECT_EQ(FindGradeScale(QStringLiteral("unbekannt")), nullptr);
}

TEST(GradeScales, TheProposalRaisesThePassUntilTheBestGuesserStaysUnderTheChance)
{
    // 20 questions with 1 right of 4, all-or-nothing: whoever ticks one box
    // per question reaches 9 points with 4,1 %, 11 points with 0,39 %.
    model::ExamDefinition definition = Exam(20, 4, AnswerMode::SeveralRight);
    const GradeTableAgainstGuessing scale =
        ScaleAgainstGuessing(definition, {}, *FindGradeScale(QStringLiteral("standard")));
    // Row 3 is the pass, 9 of 20 points. The unchanged scale lets a guesser through with about 4
    // %, which is what gives the proposal below something to raise.
    EXPECT_GT(scale.thresholds[3].guess.chance.value(), 0.04L);

    const GradeTableAgainstGuessing proposal =
        ProposeAgainstGuessing(definition, {}, *FindGradeScale(QStringLiteral("standard")), 0.01L);
    ASSERT_TRUE(proposal.error.isEmpty()) << proposal.error.toStdString();
    std::vector<QString> points;
    for (const GradeThreshold& threshold : proposal.thresholds)
        points.push_back(threshold.points);
    EXPECT_EQ(points, (std::vector<QString>{"18", "15", "12", "11", "4", "0"}));
    // Only the rows down to the pass are held to the limit. The grades below it cannot be: 0
    // points are reached with certainty.
    for (int g = 0; g <= proposal.passIndex; ++g)
        EXPECT_LE(proposal.thresholds[static_cast<std::size_t>(g)].guess.chance.value(), 0.01L);
    // One point less at the pass would be above the chance: it is the lowest.
    EXPECT_GT(numeric::GuessAtLeastProbability(10, 20, 0.25L).value(), 0.01L);
    const auto stored = StoredGrades(proposal);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)[3].minimumPoints, 11.0);
    EXPECT_TRUE(model::CheckGrades(*stored, 20).isEmpty());
}

TEST(GradeScales, UnderWeighedTicksTheProposalHoldsItsLimitAgainstEveryWayOfTicking)
{
    // 20 questions, one right of five, weighed ticks: two ticks in every
    // question reach 9 points with 5,65 % (12 of 20 at 3/4 point), so
    // "ausreichend" at 1 % needs more. 10 points are still reached with
    // more than 1 %: two ticks in 18 questions (3/4 point with 2/5) and
    // three in two (1/2 point with 3/5).
    model::ExamDefinition definition = Exam(20, 5, AnswerMode::SeveralRight);
    for (int q = 0; q < 20; ++q)
        definition.key[static_cast<std::size_t>(q)] = static_cast<model::OptionSet>(1u << (q % 5));
    ScoringOptions weighed;
    weighed.severalRight = SeveralRightScoring::WeighedTicks;
    const GradeScale& standard = *FindGradeScale(QStringLiteral("standard"));
    const GradeTableAgainstGuessing proposal = ProposeAgainstGuessing(definition, weighed, standard, 0.01L);
    ASSERT_TRUE(proposal.error.isEmpty()) << proposal.error.toStdString();
    const GradeThreshold& pass = proposal.thresholds[static_cast<std::size_t>(proposal.passIndex)];
    EXPECT_EQ(pass.points, QStringLiteral("11"));
    // The limit is checked on atMost here, not on chance, because under weighed ticks the question
    // is what no way of ticking may exceed.
    for (int g = 0; g <= proposal.passIndex; ++g)
        EXPECT_LE(proposal.thresholds[static_cast<std::size_t>(g)].guess.atMost.value(), 0.01L);
    // A point less would not hold: the best guesser reaches 10 points with more than 1 %.
    long double tenPoints = 0.0L;
    // Sums over a hits among the 18 questions with two ticks and b among the two with three ticks,
    // in quarter points so that the comparison stays in integers. 12 and 2 hits make 36 + 4 = 40
    // and count; 13 and 0 make 39 and do not.
    for (int a = 0; a <= 18; ++a)
        for (int b = 0; b <= 2; ++b)
            if (3 * a + 2 * b >= 40) // quarter points
                tenPoints += Binomial(18, a, 0.4L) * Binomial(2, b, 0.6L);
    EXPECT_GT(tenPoints, 0.01L);
    const BestGuess best(definition, weighed);
    // AtLeast takes units, hence the conversion from points. The best guesser may do better than
    // this one mixed strategy, so only a lower bound is asked for, with a little room for
    // rounding.
    EXPECT_GE(best.AtLeast(10 * best.UnitsPerPoint()).chance.value(), tenPoints * (1.0L - 1e-12L));
}

TEST(GradeScales, AProposalThatCannotBeMetIsRefusedInGerman)
{
    // Two questions of two options: even both right is guessed with 25 %.
    const GradeTableAgainstGuessing proposal = ProposeAgainstGuessing(
        Exam(2, 2, AnswerMode::OneRight), {}, *FindGradeScale(QStringLiteral("standard")), 0.01L);
    // Even the full 2 points are above the 1 % limit, so no threshold can meet it. The refusal
    // comes as an error text with no rows, and callers have to look at the error before they index
    // the thresholds.
    EXPECT_TRUE(proposal.error.contains(QStringLiteral("zu kurz"))) << proposal.error.toStdString();
    EXPECT_TRUE(proposal.thresholds.empty());
}

} // namespace
} // namespace boegen::grading
