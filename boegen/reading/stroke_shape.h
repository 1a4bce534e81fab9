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

// How much of the mask's ink lies in many strokes side by side: over the
// directions tried, the largest share of the lines across the mask that
// meet ink and meet at least three separate strokes. A cross or a tick
// meets a line at most twice; hatching, a zigzag scribbled over a box and
// a pencil's grain meet it again and again.
double ManyStrokesShare(const cv::Mat& mask);

// How alike the directions of the mask's stroke edges are: 1 when every
// stroke runs one way (hatching, a zigzag, a single line), near 0 for two
// strokes crossing at a right angle (a cross), about a half for a tick.
double StrokeCoherence(const cv::Mat& mask);

// The separate pieces of paper the mask leaves: four wedges for a cross,
// none for a filled box, many slivers and specks for a box scribbled or
// pencilled over.
int PaperPieces(const cv::Mat& mask);
// The largest of those pieces a pixel in from the ink (its core), as a
// share of the mask: a cross, however bold, leaves whole wedges; a box
// filled or scribbled over leaves slivers and specks, which vanish.
double LargestPaperCore(const cv::Mat& mask);
// The separate pieces of ink in the mask: one for a cross or a tick, a few
// for hatching, many for the specks of grain or a copier's dots.
int InkPieces(const cv::Mat& mask);
// How the two largest pieces of ink lie to each other: the angle between
// their main directions (0–90 degrees, 90 with fewer than two pieces) and
// how far apart their centres are across the direction they share, in
// pixels. Two strokes side by side run alike and apart; a tick's two
// strokes (cut apart where they meet) do not run alike; the pieces of one
// broken stroke run alike but in line.
struct TwoPieces {
    double angleDegrees = 90.0;
    double apart = 0.0;
};
TwoPieces TwoLargestPieces(const cv::Mat& mask);

// The middles of the inside's edges (insideMm: the box within its border)
// where hardly any pixel of mask is inked; mask covers the page from
// origin on, in pixels of the straightened page.
int ClearEdgeMiddles(const cv::Mat& mask, const cv::Point& origin, const QRectF& insideMm);

} // namespace boegen::reading
