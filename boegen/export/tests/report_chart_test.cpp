// The report's chart painted into an image: each bar, the guessing line and
// the grade lines where the chart's scale puts them.

#include "export/report_chart.h"

#include "testing/graded_class.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace boegen::exporting {
namespace {

// The image is 180 · 6 = 1080 by 95 · 6 = 570 pixels. Painter and scale must get this same factor,
// or the tests would look in the wrong places.
constexpr double kPxPerMm = 6.0;

bool Near(QColor found, QColor wanted)
{
    // The tolerance of 40 a channel absorbs blended edges yet keeps the chart's colours apart: bar
    // and guessing line differ by 130 in red, bar and white by 85 in blue.
    return std::abs(found.red() - wanted.red()) < 40 && std::abs(found.green() - wanted.green()) < 40
        && std::abs(found.blue() - wanted.blue()) < 40;
}

// The dashed grade lines, antialiased: grey of any shade well off the white.
bool Grey(QColor found)
{
    // value() is the largest channel, so white fails the first test. The bar colour 70, 110, 170
    // fails the second, its red and green being 40 apart.
    return found.value() < 200 && std::abs(found.red() - found.green()) < 12 && std::abs(found.green() - found.blue()) < 12;
}

class ReportChart : public ::testing::Test {
protected:
    void Paint(const evaluation::ScoreHistogram& histogram)
    {
        image_.setDotsPerMeterX(static_cast<int>(kPxPerMm * 1000));
        image_.setDotsPerMeterY(static_cast<int>(kPxPerMm * 1000));
        // A new QImage has undefined pixels, so it must be filled before painting. The painter
        // ends with this function, before a test reads a pixel.
        image_.fill(Qt::white);
        QPainter painter(&image_);
        PaintReportChart(painter, histogram, QRectF(image_.rect()), kPxPerMm);
    }
    QColor At(double x, double y) const { return image_.pixelColor(static_cast<int>(x), static_cast<int>(y)); }
    // True when the colour appears within radius pixels of (x, y).
    bool FoundNear(double x, double y, QColor wanted, int radius) const
    {
        // Searches a square of 2 · radius + 1 pixels a side; radius 3 looks at up to 49 pixels.
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (Near(At(x + dx, y + dy), wanted)) {
                    return true;
                }
            }
        }
        return false;
    }

    QImage image_{1080, 570, QImage::Format_RGB32}; // 180 × 95 mm, as in the report
};

TEST_F(ReportChart, PutsEachBarTheGuessersAndTheGradeLinesOnTheScale)
{
    const evaluation::ScoreHistogram histogram =
        evaluation::MakeScoreHistogram(testsupport::GradedClass({10, 7, 7, 3, 0}));
    Paint(histogram);
    // Built from the same histogram, area and factor as in Paint, so it gives the positions the
    // painted chart must match.
    const ReportChartScale scale(histogram, QRectF(image_.rect()), kPxPerMm);
    const QColor bar(70, 110, 170);
    for (const evaluation::ScoreBin& bin : histogram.bins) {
        // Samples half way up the bar and one pixel higher. For a bin without students this lies
        // just above the base line, where no bar colour may appear.
        const bool inside = Near(At(scale.X(bin.points), scale.Y(bin.students * 0.5) - 1), bar);
        EXPECT_EQ(inside, bin.students > 0) << "bar at " << bin.points << " points";
        const double aboveBar = scale.Y(bin.students + 0.5);
        // Where the guessing line passes within 8 pixels of the sampled height, the spot is not
        // plain background and the check is left out.
        if (std::abs(aboveBar - scale.Y(bin.expectedGuessers)) > 8) {
            EXPECT_FALSE(Near(At(scale.X(bin.points + 0.3), aboveBar), bar)) << "above the bar at " << bin.points;
        }
        EXPECT_TRUE(FoundNear(scale.X(bin.points), scale.Y(bin.expectedGuessers), QColor(200, 60, 40), 3))
            << "guessers at " << bin.points;
    }
    ASSERT_FALSE(histogram.gradeLines.empty());
    for (const evaluation::GradeLine& line : histogram.gradeLines) {
        // Counts pixel rows, not pixels: a row counts once if any of three neighbouring columns is
        // grey. The gaps between dashes are why a third of the plot height is enough.
        int grey = 0;
        for (double y = scale.Plot().top(); y < scale.Plot().bottom(); y += 1.0) {
            const double x = scale.X(line.minimumPoints);
            grey += Grey(At(x - 1, y)) || Grey(At(x, y)) || Grey(At(x + 1, y)) ? 1 : 0;
        }
        EXPECT_GT(grey, scale.Plot().height() / 3) << "dashed grade line of " << line.grade.toStdString();
    }
}

TEST_F(ReportChart, ScaleLeavesRoomAboveTheHighestBarForTheGradeNames)
{
    const evaluation::ScoreHistogram histogram = evaluation::MakeScoreHistogram(testsupport::GradedClass({4, 4, 4}));
    const ReportChartScale scale(histogram, QRectF(0, 0, 1080, 570), kPxPerMm);
    // Three students share one score, so the axis must reach at least 3 · 1.15 = 3.45 students.
    EXPECT_GE(scale.TopStudents(), 3.0 * 1.15);
    EXPECT_LT(scale.X(0), scale.X(10));
    EXPECT_DOUBLE_EQ(scale.Y(0), scale.Plot().bottom());
    // Pixel y grows downwards, so a greater Y than the plot's top means the bar ends below it.
    EXPECT_GT(scale.Y(3), scale.Plot().top());
    // Half a point beyond 0 and 10 must still lie inside the plot, so that the outermost bars are
    // not cut.
    EXPECT_GT(scale.X(-0.5), scale.Plot().left());
    EXPECT_LT(scale.X(10.5), scale.Plot().right());
}

} // namespace
} // namespace boegen::exporting
