#pragma once
// Points as a teacher reads them, exactly: a score on a grid of sevenths is
// "17 6/7", not a rounded "17,86" that could be read as another grade.

#include <QString>

#include <cstdint>

namespace boegen::grading {

// Whole points and fractions with a denominator of a power of ten as a
// German decimal ("17", "17,5", "17,25"), every other fraction as a mixed
// fraction ("17 6/7", "2/3").
QString PointsText(std::int64_t units, int unitsPerPoint);

} // namespace boegen::grading
