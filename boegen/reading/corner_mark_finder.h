#pragma once
// Finds the four filled square corner marks of a sheet on a scan or photo.

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace boegen::reading {

// What the printed marks look like, in millimetres.
struct CornerMarkLayout {
    double markSizeMm = 0.0; // side of a mark
    double spanXMm = 0.0;    // distance between the centres of the top marks
    double spanYMm = 0.0;    // distance between the centres of the left marks
};

// Centres of the marks in image pixels, by their place in the image (not
// on the page): top left, top right, bottom right, bottom left. Nothing
// when four marks that fit the layout are not found.
std::optional<std::array<cv::Point2d, 4>> FindCornerMarks(const cv::Mat& grey, const CornerMarkLayout& layout);

} // namespace boegen::reading
