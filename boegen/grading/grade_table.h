#pragma once
// The grade table on the score grid: each grade's minimum as whole units,
// and the grade a score earns.

#include "model/exam_definition.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boegen::grading {

// Index of the lowest grade that passes in a table of gradeCount grades: the
// lower third of the grades fail ("mangelhaft" and "ungenügend" of six, 4 to
// 0 points of the upper school's sixteen), at least the last one.
int PassGradeIndex(std::size_t gradeCount);

// One per grade of the table, from the best grade down.
using GradeUnits = std::vector<std::int64_t>;

// The fewest units that reach `points`. A minimum within 1e-9 points of a
// grid point counts as that point, so 17.4 points on a grid of fifths is 87
// units, not 88 after rounding noise.
std::int64_t UnitsReaching(double points, int unitsPerPoint);

GradeUnits GradeMinimumUnits(const model::GradeTable& grades, int unitsPerPoint);

// Index into the table (0 = "sehr gut"): the best grade whose minimum the
// score reaches; the last grade when it reaches none.
int GradeIndexFor(std::int64_t units, const GradeUnits& minimumUnits);

} // namespace boegen::grading
