/*
 * Converts minimum points to whole units once per table, so that finding a score's grade is a
 * plain integer comparison from the best grade down.
 */
#include "grade_table.h"

#include <algorithm>
#include <cmath>

namespace boegen::grading {

namespace {

constexpr double kGridTolerance = 1e-9;

} // namespace

std::int64_t UnitsReaching(double points, int unitsPerPoint)
{
    return static_cast<std::int64_t>(std::ceil(points * unitsPerPoint - kGridTolerance * unitsPerPoint));
}

int PassGradeIndex(std::size_t gradeCount)
{
    if (gradeCount == 0)
        return 0;
    // At least one grade fails: six grades give 6 - 1 - 2 = 3, two give 0.
    const std::size_t failing = std::max<std::size_t>(1, gradeCount / 3);
    return static_cast<int>(gradeCount > failing ? gradeCount - 1 - failing : 0);
}

GradeUnits GradeMinimumUnits(const model::GradeTable& grades, int unitsPerPoint)
{
    GradeUnits units;
    units.reserve(grades.size());
    for (const model::GradeLimit& limit : grades)
        units.push_back(UnitsReaching(limit.minimumPoints, unitsPerPoint));
    return units;
}

int GradeIndexFor(std::int64_t units, const GradeUnits& minimumUnits)
{
    // The minimums must fall from row to row, since the first one reached wins.
    for (std::size_t i = 0; i < minimumUnits.size(); ++i)
        if (units >= minimumUnits[i])
            return static_cast<int>(i);
    return std::max(0, static_cast<int>(minimumUnits.size()) - 1);
}

} // namespace boegen::grading
