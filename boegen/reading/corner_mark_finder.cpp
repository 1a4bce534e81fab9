#include "corner_mark_finder.h"

#include "grey_histogram.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace boegen::reading {

namespace {

// The search runs on a copy whose long side has about this many pixels
// (about 3.4 pixels per millimetre for a full A4 page): enough for marks
// of a few millimetres, fast at any scan resolution.
constexpr double kSearchLongSide = 1000.0;
// Three marks at a right angle: the third may lie this much (a share of
// the side) nearer or further, and this far off the right angle, than a
// flat page puts it. A phone photo from an angle foreshortens a side by
// up to a sixth and skews the angle by a few degrees.
constexpr double kThirdMarkLengthTolerance = 0.22;
constexpr double kThirdMarkAngleTolerance = 0.08;

struct Blob {
    cv::Point2d centre;
    double area = 0.0;
};

double Distance(const cv::Point2d& a, const cv::Point2d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The grey level below which a pixel surely is ink: between the paper (a
// bright percentile) and the darkest ink (a dark percentile).
int InkLimit(const cv::Mat& grey)
{
    const GreyHistogram histogram(grey);
    const int ink = histogram.Percentile(0.002);
    const int paper = histogram.Percentile(0.95);
    return ink + (paper - ink) * 55 / 100;
}

std::vector<Blob> SquareBlobs(const cv::Mat& small)
{
    const int longSide = std::max(small.cols, small.rows);
    int block = static_cast<int>(longSide * 0.06) | 1;
    block = std::max(block, 15);

    cv::Mat local;
    cv::adaptiveThreshold(small, local, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 20);
    cv::Mat global;
    cv::threshold(small, global, InkLimit(small), 255, cv::THRESH_BINARY_INV);
    cv::Mat dark;
    cv::bitwise_and(local, global, dark);

    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
    const double minSide = longSide * 0.006;
    const double maxSide = longSide * 0.06;
    std::vector<Blob> blobs;
    for (int i = 1; i < count; ++i) {
        const int left = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int top = stats.at<int>(i, cv::CC_STAT_TOP);
        const int width = stats.at<int>(i, cv::CC_STAT_WIDTH);
        const int height = stats.at<int>(i, cv::CC_STAT_HEIGHT);
        const double area = stats.at<int>(i, cv::CC_STAT_AREA);
        if (left == 0 || top == 0 || left + width == small.cols || top + height == small.rows)
            continue;
        const double side = std::sqrt(area);
        if (side < minSide || side > maxSide)
            continue;
        if (std::max(width, height) > 1.6 * std::min(width, height))
            continue;
        // A square turned by 10° fills 74 % of its bounding box, a cross far less.
        if (area < 0.55 * width * height)
            continue;
        blobs.push_back({{centroids.at<double>(i, 0), centroids.at<double>(i, 1)}, area});
    }
    return blobs;
}

// The four blobs at the corners of the image among those of about the
// size of reference, when they form the marks' rectangle seen in
// perspective; their quadrilateral's area, else 0.
double CornerQuad(const std::vector<Blob>& blobs, double referenceArea, const CornerMarkLayout& layout,
                  std::array<const Blob*, 4>& corners)
{
    corners = {};
    auto better = [](const Blob* current, double value, double best) { return !current || value > best; };
    std::array<double, 4> best = {};
    for (const Blob& blob : blobs) {
        if (blob.area < 0.4 * referenceArea || blob.area > 2.5 * referenceArea)
            continue;
        const double x = blob.centre.x;
        const double y = blob.centre.y;
        const std::array<double, 4> scores = {-x - y, x - y, x + y, y - x};
        for (int i = 0; i < 4; ++i) {
            if (better(corners[i], scores[i], best[i])) {
                corners[i] = &blob;
                best[i] = scores[i];
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!corners[i])
            return 0.0;
        for (int j = i + 1; j < 4; ++j) {
            if (corners[i] == corners[j])
                return 0.0;
        }
    }
    const double top = Distance(corners[0]->centre, corners[1]->centre);
    const double right = Distance(corners[1]->centre, corners[2]->centre);
    const double bottom = Distance(corners[2]->centre, corners[3]->centre);
    const double left = Distance(corners[3]->centre, corners[0]->centre);
    auto near = [](double a, double b, double tolerance) { return a < b * tolerance && b < a * tolerance; };
    if (!near(top, bottom, 1.5) || !near(left, right, 1.5))
        return 0.0;
    // Upright or turned by a quarter: the sides keep the layout's proportion.
    const double ratio = (top + bottom) / (left + right);
    const double layoutRatio = layout.spanXMm / layout.spanYMm;
    if (!near(ratio, layoutRatio, 1.3) && !near(ratio, 1.0 / layoutRatio, 1.3))
        return 0.0;
    const double pixelsPerMm = (top + bottom + left + right) / (2.0 * (layout.spanXMm + layout.spanYMm));
    const double expectedArea = std::pow(layout.markSizeMm * pixelsPerMm, 2);
    for (const Blob* corner : corners) {
        if (!near(corner->area, expectedArea, 2.2))
            return 0.0;
    }
    std::vector<cv::Point2f> quad;
    for (const Blob* corner : corners)
        quad.emplace_back(static_cast<float>(corner->centre.x), static_cast<float>(corner->centre.y));
    if (!cv::isContourConvex(quad))
        return 0.0;
    return cv::contourArea(quad);
}

// The centre of the dark blob near guess, measured at full resolution.
cv::Point2d RefinedCentre(const cv::Mat& grey, const cv::Point2d& guess, double side)
{
    const int half = static_cast<int>(std::ceil(side));
    const cv::Rect window =
        cv::Rect(static_cast<int>(guess.x) - half, static_cast<int>(guess.y) - half, 2 * half + 1, 2 * half + 1)
        & cv::Rect(0, 0, grey.cols, grey.rows);
    if (window.area() == 0)
        return guess;
    cv::Mat dark;
    cv::threshold(grey(window), dark, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
    const cv::Point2d local = guess - cv::Point2d(window.x, window.y);
    int chosen = 0;
    double closest = side;
    for (int i = 1; i < count; ++i) {
        if (stats.at<int>(i, cv::CC_STAT_AREA) < 0.3 * side * side)
            continue;
        const double distance = Distance(local, {centroids.at<double>(i, 0), centroids.at<double>(i, 1)});
        if (distance < closest) {
            closest = distance;
            chosen = i;
        }
    }
    if (chosen == 0)
        return guess;
    return cv::Point2d(centroids.at<double>(chosen, 0), centroids.at<double>(chosen, 1))
        + cv::Point2d(window.x, window.y);
}

// Three blobs of about equal size at the marks' right angle: the two
// around the corner and the corner itself.
struct ThreeMarks {
    const Blob* first;
    const Blob* corner;
    const Blob* last;
};

bool AlikeBlobs(const Blob& x, const Blob& y)
{
    return x.area >= 0.5 * y.area && x.area <= 2.0 * y.area;
}

// The blob (among the first count) nearest to where a flat page puts the
// third mark (side, from blob b), within what a photo from an angle does
// to the marks' rectangle: its sides foreshortened, its angles skewed.
std::optional<std::size_t> ThirdMark(const std::vector<Blob>& blobs, std::size_t count, std::size_t a, std::size_t b,
                                     const cv::Point2d& side)
{
    const double expectedLength = std::hypot(side.x, side.y);
    const cv::Point2d along = side / expectedLength;
    std::optional<std::size_t> best;
    double bestMiss = 0.0;
    for (std::size_t c = 0; c < count; ++c) {
        if (c == a || c == b || !AlikeBlobs(blobs[c], blobs[b]))
            continue;
        const cv::Point2d toC = blobs[c].centre - blobs[b].centre;
        const double lengthMiss = toC.dot(along) / expectedLength - 1.0;
        const double angleMiss = along.cross(toC) / expectedLength;
        if (std::abs(lengthMiss) > kThirdMarkLengthTolerance || std::abs(angleMiss) > kThirdMarkAngleTolerance)
            continue;
        const double miss = lengthMiss * lengthMiss + angleMiss * angleMiss;
        if (!best || miss < bestMiss) {
            best = c;
            bestMiss = miss;
        }
    }
    return best;
}

// The three blobs that form the marks' right angle (two sides in the
// layout's proportion), widest first, at most three.
std::vector<ThreeMarks> ThreeMarkAngles(const std::vector<Blob>& blobs, const CornerMarkLayout& layout)
{
    std::vector<std::pair<double, ThreeMarks>> found;
    const std::size_t count = std::min<std::size_t>(blobs.size(), 80);
    const double ratios[] = {layout.spanYMm / layout.spanXMm, layout.spanXMm / layout.spanYMm};
    for (std::size_t b = 0; b < count; ++b) {
        for (std::size_t a = 0; a < count; ++a) {
            if (a == b || !AlikeBlobs(blobs[a], blobs[b]))
                continue;
            const cv::Point2d side = blobs[a].centre - blobs[b].centre;
            const double length = std::hypot(side.x, side.y);
            for (const double ratio : ratios) {
                const double pixelsPerMm = length / (ratio > 1.0 ? layout.spanXMm : layout.spanYMm);
                if (!(std::abs(std::sqrt(blobs[b].area) / pixelsPerMm - layout.markSizeMm) < 0.5 * layout.markSizeMm))
                    continue;
                for (const double turn : {1.0, -1.0}) {
                    const cv::Point2d otherSide = turn * ratio * cv::Point2d(-side.y, side.x);
                    const std::optional<std::size_t> c = ThirdMark(blobs, count, a, b, otherSide);
                    if (c)
                        found.push_back({length * length * ratio, {&blobs[a], &blobs[b], &blobs[*c]}});
                }
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<ThreeMarks> angles;
    for (const auto& [size, marks] : found) {
        if (angles.size() == 3)
            break;
        // The same three seen from the other end of the angle are no new candidate.
        const bool known = std::any_of(angles.begin(), angles.end(), [&](const ThreeMarks& other) {
            return other.corner == marks.corner && (other.first == marks.last || other.first == marks.first);
        });
        if (!known)
            angles.push_back(marks);
    }
    return angles;
}

// Four points by their place: top left, top right, bottom right, bottom
// left (for a page turned by less than 45 degrees).
std::array<cv::Point2d, 4> ByPlace(std::array<cv::Point2d, 4> points)
{
    const cv::Point2d centre = (points[0] + points[1] + points[2] + points[3]) * 0.25;
    std::sort(points.begin(), points.end(), [&](const cv::Point2d& p, const cv::Point2d& q) {
        return std::atan2(p.y - centre.y, p.x - centre.x) < std::atan2(q.y - centre.y, q.x - centre.x);
    });
    return points;
}

cv::Mat SearchCopy(const cv::Mat& grey, double& factor)
{
    factor = std::min(1.0, kSearchLongSide / std::max(grey.cols, grey.rows));
    cv::Mat small;
    if (factor < 1.0)
        cv::resize(grey, small, cv::Size(), factor, factor, cv::INTER_AREA);
    else
        small = grey;
    return small;
}

std::optional<std::array<cv::Point2d, 4>> FourMarks(const cv::Mat& grey, const std::vector<Blob>& blobs, double factor,
                                                    const CornerMarkLayout& layout)
{
    std::array<const Blob*, 4> best = {};
    double bestArea = 0.0;
    std::array<const Blob*, 4> corners = {};
    const std::size_t references = std::min<std::size_t>(blobs.size(), 80);
    for (std::size_t i = 0; i < references; ++i) {
        const double area = CornerQuad(blobs, blobs[i].area, layout, corners);
        if (area > bestArea) {
            bestArea = area;
            best = corners;
        }
    }
    if (bestArea <= 0.0)
        return std::nullopt;

    std::array<cv::Point2d, 4> centres;
    for (int i = 0; i < 4; ++i) {
        const double side = std::sqrt(best[i]->area) / factor;
        centres[i] = RefinedCentre(grey, best[i]->centre / factor, side);
    }
    return centres;
}

std::vector<Blob> SortedBlobs(const cv::Mat& small)
{
    std::vector<Blob> blobs = SquareBlobs(small);
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.area > b.area; });
    return blobs;
}

// The three-mark candidates: each right angle of three marks with the
// fourth put where they say.
CornerMarkCandidates ThreeMarkCandidates(const cv::Mat& grey, const std::vector<Blob>& blobs, double factor,
                                         const CornerMarkLayout& layout)
{
    CornerMarkCandidates candidates;
    for (const ThreeMarks& marks : ThreeMarkAngles(blobs, layout)) {
        auto refined = [&](const Blob* blob) {
            return RefinedCentre(grey, blob->centre / factor, std::sqrt(blob->area) / factor);
        };
        const cv::Point2d first = refined(marks.first);
        const cv::Point2d corner = refined(marks.corner);
        const cv::Point2d last = refined(marks.last);
        // The fourth is put where the three say; it may lie off the image.
        const cv::Point2d fourth = first + last - corner;
        const std::array<cv::Point2d, 4> quad = ByPlace({first, corner, last, fourth});
        candidates.quads.push_back(quad);
        candidates.estimatedCorner.push_back(
            static_cast<int>(std::find(quad.begin(), quad.end(), fourth) - quad.begin()));
    }
    return candidates;
}

} // namespace

std::optional<std::array<cv::Point2d, 4>> FindCornerMarks(const cv::Mat& grey, const CornerMarkLayout& layout)
{
    if (grey.empty())
        return std::nullopt;
    double factor = 1.0;
    const cv::Mat small = SearchCopy(grey, factor);
    return FourMarks(grey, SortedBlobs(small), factor, layout);
}

CornerMarkCandidates FindCornerMarkCandidates(const cv::Mat& grey, const CornerMarkLayout& layout)
{
    CornerMarkCandidates candidates;
    if (grey.empty())
        return candidates;
    double factor = 1.0;
    const cv::Mat small = SearchCopy(grey, factor);
    const std::vector<Blob> blobs = SortedBlobs(small);
    if (const std::optional<std::array<cv::Point2d, 4>> four = FourMarks(grey, blobs, factor, layout)) {
        candidates.fourFound = true;
        candidates.quads.push_back(*four);
        candidates.estimatedCorner.push_back(-1);
        for (std::size_t i = 0; i < 4; ++i) {
            std::array<cv::Point2d, 4> three = *four;
            three[i] = three[(i + 1) % 4] + three[(i + 3) % 4] - three[(i + 2) % 4];
            candidates.quads.push_back(three);
            candidates.estimatedCorner.push_back(static_cast<int>(i));
        }
        return candidates;
    }
    return ThreeMarkCandidates(grey, blobs, factor, layout);
}

std::optional<cv::Point2d> FindMarkNear(const cv::Mat& grey, const cv::Point2d& guess, double markSidePx,
                                        double searchPx)
{
    const int reach = static_cast<int>(std::ceil(searchPx + markSidePx));
    const cv::Rect window =
        cv::Rect(static_cast<int>(guess.x) - reach, static_cast<int>(guess.y) - reach, 2 * reach + 1, 2 * reach + 1)
        & cv::Rect(0, 0, grey.cols, grey.rows);
    if (window.width <= markSidePx || window.height <= markSidePx)
        return std::nullopt;
    cv::Mat dark;
    cv::threshold(grey(window), dark, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
    const double markArea = markSidePx * markSidePx;
    std::optional<cv::Point2d> nearest;
    double nearestDistance = searchPx;
    for (int i = 1; i < count; ++i) {
        const int left = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int top = stats.at<int>(i, cv::CC_STAT_TOP);
        const int width = stats.at<int>(i, cv::CC_STAT_WIDTH);
        const int height = stats.at<int>(i, cv::CC_STAT_HEIGHT);
        const double area = stats.at<int>(i, cv::CC_STAT_AREA);
        // Cut by the window's (or the scan's) edge: not a whole mark.
        if (left == 0 || top == 0 || left + width == window.width || top + height == window.height)
            continue;
        if (area < 0.5 * markArea || area > 1.8 * markArea || std::max(width, height) > 1.5 * std::min(width, height)
            || area < 0.55 * width * height)
            continue;
        const cv::Point2d centre =
            cv::Point2d(centroids.at<double>(i, 0), centroids.at<double>(i, 1)) + cv::Point2d(window.x, window.y);
        const double distance = Distance(centre, guess);
        if (distance <= nearestDistance) {
            nearest = centre;
            nearestDistance = distance;
        }
    }
    return nearest;
}

CornerMarkCandidates FindThreeMarkCandidates(const cv::Mat& grey, const CornerMarkLayout& layout)
{
    if (grey.empty())
        return {};
    double factor = 1.0;
    const cv::Mat small = SearchCopy(grey, factor);
    return ThreeMarkCandidates(grey, SortedBlobs(small), factor, layout);
}

} // namespace boegen::reading
