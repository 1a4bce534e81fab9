// The report chart's data, from a class graded by the real grading.

#include "evaluation/score_histogram.h"

#include "testing/graded_class.h"

#include <gtest/gtest.h>

namespace boegen::evaluation {
namespace {

// Each right answer is worth one point here, so the number of right answers is also the index of
// the student's bin.
TEST(ScoreHistogram, OneBinPerPointHoldingTheClassAndAsManyExpectedGuessers)
{
    // Holds both ends of the scale, 0 and 10, and a repeated 7, so the first bin, the last bin and
    // a bin with two students are all checked.
    const std::vector<int> rights = {10, 7, 7, 3, 0};
    const ScoreHistogram histogram = MakeScoreHistogram(testsupport::GradedClass(rights));
    ASSERT_EQ(histogram.bins.size(), 11u);
    std::vector<int> expectedCounts(11, 0);
    for (int right : rights) {
        ++expectedCounts[static_cast<std::size_t>(right)];
    }
    double guessers = 0.0;
    for (const ScoreBin& bin : histogram.bins) {
        EXPECT_EQ(bin.students, expectedCounts[static_cast<std::size_t>(bin.points)]) << "bin " << bin.points;
        // Summed over all bins to show that no guesser is lost or counted twice when scores are
        // sorted in.
        guessers += bin.expectedGuessers;
    }
    // A tolerance, since the sum consists of rounded fractions.
    EXPECT_NEAR(guessers, static_cast<double>(rights.size()), 1e-9) << "expected guessers add up to the class";
    EXPECT_GT(histogram.bins[2].expectedGuessers, histogram.bins[8].expectedGuessers) << "guessing a quarter lands low";
    ASSERT_EQ(histogram.gradeLines.size(), 5u) << "the lowest grade starts at 0 and gets no line";
    // The lines keep the order of the grading's grades, best first.
    EXPECT_EQ(histogram.gradeLines.front().grade, QStringLiteral("sehr gut"));
    EXPECT_DOUBLE_EQ(histogram.gradeLines.front().minimumPoints, 8.7);
}

} // namespace
} // namespace boegen::evaluation
