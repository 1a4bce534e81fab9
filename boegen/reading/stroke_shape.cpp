#include "stroke_shape.h"

#include "box_measurement.h"
#include "straight_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace boegen::reading {

namespace {

// The share of rows (or columns) holding at least two inked pixels.
double CoveredShare(const std::vector<int>& counts)
{
    const auto holding = std::count_if(counts.begin(), counts.end(), [](int count) { return count >= 2; });
    return static_cast<double>(holding) / static_cast<double>(counts.size());
}

} // namespace

StrokeShape MeasureStrokeShape(const cv::Mat& mask)
{
    StrokeShape shape;
    std::vector<int> rowCounts(static_cast<std::size_t>(mask.rows), 0);
    std::vector<int> columnCounts(static_cast<std::size_t>(mask.cols), 0);
    double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, sumXY = 0;
    for (int y = 0; y < mask.rows; ++y) {
        const uchar* row = mask.ptr<uchar>(y);
        for (int x = 0; x < mask.cols; ++x) {
            if (row[x] == 0)
                continue;
            ++shape.count;
            ++rowCounts[static_cast<std::size_t>(y)];
            ++columnCounts[static_cast<std::size_t>(x)];
            sumX += x;
            sumY += y;
            sumXX += static_cast<double>(x) * x;
            sumYY += static_cast<double>(y) * y;
            sumXY += static_cast<double>(x) * y;
        }
    }
    if (shape.count == 0)
        return shape;
    const double n = shape.count;
    shape.share = n / static_cast<double>(mask.total());
    shape.rows = CoveredShare(rowCounts);
    shape.columns = CoveredShare(columnCounts);
    shape.centreX = sumX / n;
    shape.centreY = sumY / n;
    // A single line, however thick, keeps its pixels near its main axis; a
    // tick's short stroke and a cross's second one leave it.
    const double cx = shape.centreX;
    const double cy = shape.centreY;
    const double angle = 0.5 * std::atan2(2.0 * (sumXY / n - cx * cy), (sumXX / n - cx * cx) - (sumYY / n - cy * cy));
    const double along = std::cos(angle);
    const double across = std::sin(angle);
    const double limit = kOffLineMm * kStraightPixelsPerMm;
    int off = 0;
    for (int y = 0; y < mask.rows; ++y) {
        const uchar* row = mask.ptr<uchar>(y);
        for (int x = 0; x < mask.cols; ++x) {
            if (row[x] != 0 && std::abs(-(x - cx) * across + (y - cy) * along) > limit)
                ++off;
        }
    }
    shape.offLine = off / n;
    return shape;
}

int ClearEdgeMiddles(const cv::Mat& mask, const cv::Point& origin, const QRectF& insideMm)
{
    const double depth = kWedgeSpotDepthMm;
    const double half = kWedgeSpotSideMm / 2;
    const QPointF centre = insideMm.center();
    const QPointF spots[] = {{centre.x(), insideMm.top() + depth},
                             {insideMm.right() - depth, centre.y()},
                             {centre.x(), insideMm.bottom() - depth},
                             {insideMm.left() + depth, centre.y()}};
    int clear = 0;
    for (const QPointF& spot : spots) {
        const cv::Rect rect =
            (PixelRect(QRectF(spot.x() - half, spot.y() - half, 2 * half, 2 * half), kStraightPixelsPerMm) - origin)
            & cv::Rect(0, 0, mask.cols, mask.rows);
        if (rect.area() > 0 && cv::countNonZero(mask(rect)) < kWedgeClearBelow * rect.area())
            ++clear;
    }
    return clear;
}

} // namespace boegen::reading
