#pragma once
// The review's chart with Qt Charts, showing what the report's chart shows:
// the class's scores as bars, the students that pure guessing would put at
// each score as a line over them, and each grade's minimum as an upright
// line. Needs a QApplication.

#include "evaluation/score_histogram.h"

#include <memory>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace boegen::review {

std::unique_ptr<QChart> MakeScoreChart(const evaluation::ScoreHistogram& histogram);

} // namespace boegen::review
