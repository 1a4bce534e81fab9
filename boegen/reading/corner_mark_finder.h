#pragma once
// Finds the four filled square corner marks of a sheet on a scan or photo.

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <vector>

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

// Where the four mark centres may be, most likely first, in the same order
// as above: the four marks found, then each of them put where the other
// three say it lies (it may be a filled box taken for a mark that is cut
// off); when no four are found, three marks at the layout's right angle
// with the fourth put where they say (a folded or covered corner). Each is
// to be checked against the printed page. Empty when not three are found.
struct CornerMarkCandidates {
    std::vector<std::array<cv::Point2d, 4>> quads;
    // For each quad, which of its corners was put where the other three
    // say rather than found (right for a flat scan, not for a photo seen at
    // an angle), or -1 when all four were found.
    std::vector<int> estimatedCorner;
    bool fourFound = false; // the first holds four marks found, not three
};
CornerMarkCandidates FindCornerMarkCandidates(const cv::Mat& grey, const CornerMarkLayout& layout);

// Only the candidates of three marks at the layout's right angle, for when
// four blobs were taken for marks but no page lies there (one of them a
// filled box or a smudge near a corner cut off).
CornerMarkCandidates FindThreeMarkCandidates(const cv::Mat& grey, const CornerMarkLayout& layout);

// The centre of a corner mark of about markSidePx on a side within searchPx
// of guess on grey; nothing when no square blob of that size lies there
// whole (cut off by the scan's edge, covered, or no mark there at all).
std::optional<cv::Point2d> FindMarkNear(const cv::Mat& grey, const cv::Point2d& guess, double markSidePx,
                                        double searchPx);

} // namespace boegen::reading
