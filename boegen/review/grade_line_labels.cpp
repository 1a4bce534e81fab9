#include "grade_line_labels.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include <map>

namespace boegen::review {

void AddGradeLineLabels(QChart& chart)
{
    // Top of each line by its score; a map keeps them in order of the score.
    std::map<double, std::pair<QPointF, QStringList>> lines;
    QList<QAbstractAxis*> axes;
    for (QAbstractSeries* series : chart.series()) {
        const auto* line = qobject_cast<const QLineSeries*>(series);
        if (line == nullptr || line->count() != 2 || line->at(0).x() != line->at(1).x())
            continue;
        auto& [top, names] = lines[line->at(0).x()];
        top = line->at(1);
        names.prepend(line->name()); // from the lowest grade up, as they stand on the axis
        axes = series->attachedAxes();
    }
    for (const auto& [score, line] : lines) {
        auto* label = new QScatterSeries;
        label->setMarkerSize(1.0);
        label->setPen(Qt::NoPen);
        label->setBrush(Qt::transparent);
        label->append(line.first);
        label->setPointLabelsFormat(line.second.join(QStringLiteral(" / ")));
        label->setPointLabelsVisible(true);
        label->setPointLabelsClipping(false);
        chart.addSeries(label);
        for (QAbstractAxis* axis : axes)
            label->attachAxis(axis);
        for (QLegendMarker* marker : chart.legend()->markers(label))
            marker->setVisible(false);
    }
}

} // namespace boegen::review
