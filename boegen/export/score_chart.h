#pragma once
// The report's chart with Qt Charts: the class's scores as bars, the
// students that pure guessing would put at each score as a line over them,
// and each grade's minimum as an upright line. Needs a QApplication.

#include "evaluation/score_histogram.h"

#include <QRectF>

#include <memory>

class QPainter;

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace boegen::exporting {

std::unique_ptr<QChart> MakeScoreChart(const evaluation::ScoreHistogram& histogram);

// Renders the chart into target (in the painter's coordinates); sizePx is
// the chart's own layout size, which sets how large its texts come out.
void RenderChart(QChart& chart, QPainter& painter, const QRectF& target, const QSizeF& sizePx);

} // namespace boegen::exporting
