/*
 * Builds the chart data from a graded class. The maximum score fixes the number of bins, then real
 * students and expected guessers are sorted into them by the same rounding, which keeps the two
 * comparable. Grade lines are copied separately and keep their exact minimum instead of a bin.
 */
#include "score_histogram.h"

#include <algorithm>
#include <cmath>

namespace boegen::evaluation {

namespace {

// Halves round up, so 7.5 goes to bin 8. Negative scores are raised to 0 before the cast to an
// unsigned type, and scores past the end go to the last bin.
std::size_t BinOf(long double points, std::size_t binCount)
{
    const long double rounded = std::floor(std::max(0.0L, points) + 0.5L);
    return std::min(static_cast<std::size_t>(rounded), binCount - 1);
}

} // namespace

ScoreHistogram MakeScoreHistogram(const ClassResults& results)
{
    ScoreHistogram histogram;
    const long double maximum = results.grading.maximumPoints;
    // One more than the rounded maximum, because 0 has a bin too: 10 points give 11 bins.
    const std::size_t binCount = static_cast<std::size_t>(std::floor(maximum + 0.5L)) + 1;
    for (std::size_t i = 0; i < binCount; ++i) {
        histogram.bins.push_back({static_cast<int>(i), 0, 0.0});
    }
    for (const StudentRow& student : results.students) {
        ++histogram.bins[BinOf(student.result.points, binCount)].students;
    }
    if (results.grading.guessing && !results.students.empty()) {
        for (const grading::ExpectedStudents& expected :
             grading::ExpectedStudentsByScore(*results.grading.guessing, static_cast<int>(results.students.size()))) {
            // Added up, since several possible scores can round to the same bin.
            histogram.bins[BinOf(expected.points, binCount)].expectedGuessers +=
                static_cast<double>(expected.students.value());
        }
    }
    for (const grading::GradeChance& grade : results.grading.grades) {
        if (grade.minimumPoints > 0.0L) {
            histogram.gradeLines.push_back({grade.grade, static_cast<double>(grade.minimumPoints)});
        }
    }
    return histogram;
}

} // namespace boegen::evaluation
