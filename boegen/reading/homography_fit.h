#pragma once
// A perspective transform fitted to many point pairs by least squares:
// page millimetres to scan pixels.

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace boegen::reading {

// A point of the printed page and where it was found on the scan.
struct PointPair {
    cv::Point2d mm;
    cv::Point2d image;
    double weight = 1.0; // how much the fit holds to this pair, against the others
};

// A corner mark's centre is measured to a fraction of a pixel, a QR code's
// corners and the box outlines less sharply: fits of a page's placement
// hold to the marks by this weight.
inline constexpr double kMarkAnchorWeight = 10.0;

// The homography that takes every pair's mm as near as it can to its image
// point (normalised direct linear transform); nothing with fewer than four
// pairs or when they lie on one line.
std::optional<cv::Matx33d> FitHomography(const std::vector<PointPair>& pairs);

// The turn, scale and shift (no shear, no perspective) that takes every
// pair's mm as near as it can to its image point, each pair by its
// weight; nothing with fewer than two pairs apart. For a flat scan known
// from a few points close together it reaches far better than a
// homography fitted to them.
std::optional<cv::Matx33d> FitSimilarity(const std::vector<PointPair>& pairs);

// The point a homography maps p to.
cv::Point2d MapPoint(const cv::Matx33d& homography, const cv::Point2d& p);

} // namespace boegen::reading
