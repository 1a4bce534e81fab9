#pragma once
// Points as a teacher reads them: decimals with a comma, at most two
// places, and where two places are not exact the short fraction beside
// them, so a score on a grid of sevenths is "17,86 (17 6/7)" and never
// taken for another one; a grid of twelfths gives "4,58", not "4 7/12".

#include <QString>

#include <cstdint>

namespace boegen::grading {

// "17", "17,5", "17,25"; "17,86 (17 6/7)", "0,67 (2/3)"; "4,58" (7/12),
// "13,08" (1/12).
QString PointsText(std::int64_t units, int unitsPerPoint);

} // namespace boegen::grading
