#pragma once
// The chart of a score histogram: a bar per bin with the class's students,
// a line of the students pure guessing would put there, and a vertical
// line where each grade begins.

#include "score_histogram.h"

class QChart;

namespace boegen::review {

// A new chart, owned by the caller (or by the QChartView it is given to).
QChart* NewScoreChart(const ScoreHistogram& histogram);

} // namespace boegen::review
