#pragma once
// The grade table on the score grid: each grade's minimum as whole units,
// and the grade a score earns.

#include "model/exam_definition.h"

#include <array>
#include <cstdint>

namespace boegen::grading {

inline constexpr int kPassGradeIndex = 3; // "ausreichend": the lowest grade that passes

using GradeUnits = std::array<std::int64_t, model::kGradeCount>;

// The fewest units that reach `points`. A minimum within 1e-9 points of a
// grid point counts as that point, so 17.4 points on a grid of fifths is 87
// units, not 88 after rounding noise.
std::int64_t UnitsReaching(double points, int unitsPerPoint);

GradeUnits GradeMinimumUnits(const std::array<model::GradeLimit, model::kGradeCount>& grades, int unitsPerPoint);

// Index into the table (0 = "sehr gut"): the best grade whose minimum the
// score reaches; the last grade when it reaches none.
int GradeIndexFor(std::int64_t units, const GradeUnits& minimumUnits);

} // namespace boegen::grading
