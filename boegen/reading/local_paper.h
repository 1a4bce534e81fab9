#pragma once
// The paper's colour where it lies on a straightened page, and the ink
// measured against it. The paper is followed at two scales: its brightest
// level around each millimetre (shadows of a photo, grey recycled paper),
// and, where a long light tint runs along a row (a pupil's highlighter
// stripe), that tint: a translucent stripe is paper of another colour, not
// ink. Boxes and everything a pen draws in them are narrower than the tint
// must run, so they stay ink.

#include <opencv2/core.hpp>

#include <functional>

namespace boegen::reading {

// The paper's level at one pixel per millimetre from the page reduced to
// that (one channel): the brightest level around each millimetre, smoothed.
cv::Mat PaperOfCoarse(const cv::Mat& coarse);

// Rows [first, first + count) of a straightened page, made on demand into
// strip (8-bit, one channel for a grey page, three or four for a colour one).
using PageRows = std::function<void(int first, int count, cv::Mat& strip)>;

// The ink of the page (size pixels at pixelsPerMm, channels of them, a
// fourth left aside) over its local paper, 255 paper and 0 black: each
// channel against that channel's paper where it lies, the darkest of them
// (red, green, orange or violet ink is as dark as a ballpoint's). The page
// is gone through twice, a strip at a time.
cv::Mat InkOverLocalPaper(const PageRows& rows, const cv::Size& size, int channels, double pixelsPerMm);

} // namespace boegen::reading
