#pragma once
// The report's chart, painted straight into the PDF: the class's scores as
// bars, the students that pure guessing would put at each score as a line
// over them, and each grade's minimum as a dashed upright line named at its
// top. Qt Gui only.

#include "evaluation/score_histogram.h"

#include <QRectF>

class QPainter;

namespace boegen::exporting {

// Where scores and numbers of students land inside the chart's area.
class ReportChartScale {
public:
    // area in device units; pxPerMm sets the room kept for axes and legend.
    ReportChartScale(const evaluation::ScoreHistogram& histogram, const QRectF& area, double pxPerMm);

    const QRectF& Plot() const { return plot_; }
    double X(double points) const;
    double Y(double students) const;
    double LowestPoints() const { return lowestPoints_; }
    double HighestPoints() const { return highestPoints_; }
    double TopStudents() const { return topStudents_; }

private:
    QRectF plot_;
    double lowestPoints_ = -0.6;
    double highestPoints_ = 1.0;
    double topStudents_ = 1.0;
};

void PaintReportChart(QPainter& painter, const evaluation::ScoreHistogram& histogram, const QRectF& area,
                      double pxPerMm);

} // namespace boegen::exporting
