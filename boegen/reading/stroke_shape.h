#pragma once
// The shape of the ink in a box, from a mask of its inked pixels: how it
// covers the box, how far it strays from one line, where its centre lies,
// and which edge middles it leaves clear. The same for the page's own
// ink levels and for a mark's own ink.

#include <QRectF>

#include <opencv2/core.hpp>

namespace boegen::reading {

struct StrokeShape {
    int count = 0;        // inked pixels
    double share = 0.0;   // … of all pixels
    double rows = 0.0;    // share of rows with at least two of them
    double columns = 0.0; // … and of columns
    double offLine = 0.0; // share farther than kOffLineMm from their main line: 0 for one straight stroke
    double centreX = 0.0; // their centre, in pixels of the mask
    double centreY = 0.0;
};

// mask: non-zero where a pixel is inked.
StrokeShape MeasureStrokeShape(const cv::Mat& mask);

// The middles of the inside's edges (insideMm: the box within its border)
// where hardly any pixel of mask is inked; mask covers the page from
// origin on, in pixels of the straightened page.
int ClearEdgeMiddles(const cv::Mat& mask, const cv::Point& origin, const QRectF& insideMm);

} // namespace boegen::reading
