#include "score_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace boegen::review {

namespace {

void AttachAxes(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

QChart* NewScoreChart(const ScoreHistogram& histogram)
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Punkte der Klasse und reines Raten"));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* students = new QBarSet(QStringLiteral("Schülerinnen und Schüler"));
    QStringList labels;
    long double highest = 1.0L;
    for (const ScoreBin& bin : histogram.bins) {
        *students << bin.students;
        labels << bin.label;
        highest = std::max({highest, static_cast<long double>(bin.students), bin.expectedGuessers});
    }
    auto* bars = new QBarSeries;
    bars->append(students);
    bars->setBarWidth(0.9);

    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setTitleText(QStringLiteral("Punkte"));
    auto* y = new QValueAxis;
    const double top = std::ceil(static_cast<double>(highest) * 1.1);
    y->setRange(0.0, top);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0.0);
    y->setTickInterval(std::max(1.0, std::ceil(top / 10.0)));
    y->setTitleText(QStringLiteral("Anzahl"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    AttachAxes(chart, bars, x, y);

    auto* guessers = new QLineSeries;
    guessers->setName(QStringLiteral("erwartet bei reinem Raten"));
    guessers->setPen(QPen(QColor(200, 60, 0), 2.0));
    for (std::size_t bin = 0; bin < histogram.bins.size(); ++bin)
        guessers->append(static_cast<double>(bin), static_cast<double>(histogram.bins[bin].expectedGuessers));
    AttachAxes(chart, guessers, x, y);

    // Grades that begin at the same score share one line and one label.
    std::vector<std::pair<double, QStringList>> lines;
    for (const GradeLine& line : histogram.gradeLines) {
        if (!lines.empty() && lines.back().first == line.position)
            lines.back().second << line.grade;
        else
            lines.push_back({line.position, {line.grade}});
    }
    bool firstLine = true;
    for (const auto& [position, grades] : lines) {
        auto* minimum = new QLineSeries;
        minimum->setName(QStringLiteral("Mindestpunkte der Noten"));
        minimum->setPen(QPen(QColor(80, 80, 80), 1.0, Qt::DashLine));
        minimum->append(position, 0.0);
        minimum->append(position, top);
        AttachAxes(chart, minimum, x, y);
        if (!firstLine)
            HideFromLegend(chart, minimum);
        firstLine = false;

        // The grades' names at the top of their line.
        auto* name = new QScatterSeries;
        name->setMarkerSize(1.0);
        name->setPen(Qt::NoPen);
        name->setBrush(Qt::transparent);
        name->append(position, top);
        name->setPointLabelsFormat(grades.join(QStringLiteral(" / ")));
        name->setPointLabelsVisible(true);
        name->setPointLabelsClipping(false);
        AttachAxes(chart, name, x, y);
        HideFromLegend(chart, name);
    }
    return chart;
}

} // namespace boegen::review
