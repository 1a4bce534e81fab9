#include "grade_table.h"

#include <cmath>

namespace boegen::grading {

namespace {

constexpr double kGridTolerance = 1e-9;

} // namespace

std::int64_t UnitsReaching(double points, int unitsPerPoint)
{
    return static_cast<std::int64_t>(std::ceil(points * unitsPerPoint - kGridTolerance * unitsPerPoint));
}

GradeUnits GradeMinimumUnits(const std::array<model::GradeLimit, model::kGradeCount>& grades, int unitsPerPoint)
{
    GradeUnits units{};
    for (int i = 0; i < model::kGradeCount; ++i)
        units[static_cast<std::size_t>(i)] =
            UnitsReaching(grades[static_cast<std::size_t>(i)].minimumPoints, unitsPerPoint);
    return units;
}

int GradeIndexFor(std::int64_t units, const GradeUnits& minimumUnits)
{
    for (int i = 0; i < model::kGradeCount; ++i)
        if (units >= minimumUnits[static_cast<std::size_t>(i)])
            return i;
    return model::kGradeCount - 1;
}

} // namespace boegen::grading
