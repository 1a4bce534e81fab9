#pragma once
// Finds the printed outline of an answer box near its place on an image
// that shows the page straightened (page millimetres times a resolution).

#include "sheet/sheet_geometry.h"

#include <QRectF>

#include <opencv2/core.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace boegen::reading {

// The pattern holds this much paper around the outline.
inline constexpr double kOutlinePaperMm = 1.0;

struct OutlineMatch {
    cv::Point2d offsetMm;     // where the outline lies from where it should
    double correlation = 0.0; // normalised: 1 a perfect outline
};

// The answer and number grid boxes of a page, at most maxCount of them
// spread evenly over the page's list.
std::vector<QRectF> PrintedBoxes(const sheet::PageGeometry& page, std::size_t maxCount);

// A printed box outline of the given side on white paper, as searched for.
cv::Mat OutlinePattern(double boxSideMm, double pixelsPerMm);

// Where an outline pattern is compared: all but the box's inside, which a
// pupil's mark may fill.
cv::Mat OutlineMask(double boxSideMm, double pixelsPerMm);

// The best match of pattern (where mask, when given, is non-zero) within
// searchMm around boxMm on image (whose pixel (x, y) shows the point (x, y) /
// pixelsPerMm mm); nothing when the search reaches off the image.
std::optional<OutlineMatch> FindOutline(const cv::Mat& image, double pixelsPerMm, const QRectF& boxMm, double searchMm,
                                        const cv::Mat& pattern, const cv::Mat& mask = {});

} // namespace boegen::reading
