#include "homography_fit.h"

#include <algorithm>
#include <cmath>

namespace boegen::reading {

namespace {

// Fewer than this (relative to the largest) singular value: the pairs do
// not fix a homography.
constexpr double kDegenerateSingularValue = 1e-9;

// Moves points to their centroid and scales them to a mean distance of
// √2 from it, so the linear system is well conditioned.
cv::Matx33d NormalisingTransform(const std::vector<cv::Point2d>& points)
{
    cv::Point2d centre(0.0, 0.0);
    for (const cv::Point2d& p : points)
        centre += p;
    centre *= 1.0 / static_cast<double>(points.size());
    double meanDistance = 0.0;
    for (const cv::Point2d& p : points)
        meanDistance += std::hypot(p.x - centre.x, p.y - centre.y);
    meanDistance /= static_cast<double>(points.size());
    const double scale = meanDistance > 0.0 ? std::sqrt(2.0) / meanDistance : 1.0;
    return {scale, 0.0, -scale * centre.x, 0.0, scale, -scale * centre.y, 0.0, 0.0, 1.0};
}

} // namespace

cv::Point2d MapPoint(const cv::Matx33d& homography, const cv::Point2d& p)
{
    const cv::Vec3d mapped = homography * cv::Vec3d(p.x, p.y, 1.0);
    return {mapped[0] / mapped[2], mapped[1] / mapped[2]};
}

std::optional<cv::Matx33d> FitHomography(const std::vector<PointPair>& pairs)
{
    if (pairs.size() < 4)
        return std::nullopt;
    std::vector<cv::Point2d> from;
    std::vector<cv::Point2d> to;
    for (const PointPair& pair : pairs) {
        from.push_back(pair.mm);
        to.push_back(pair.image);
    }
    const cv::Matx33d normaliseFrom = NormalisingTransform(from);
    const cv::Matx33d normaliseTo = NormalisingTransform(to);
    // At least nine rows (four pairs give eight), so the SVD has all nine values.
    cv::Mat system = cv::Mat::zeros(std::max(9, static_cast<int>(2 * pairs.size())), 9, CV_64F);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const cv::Point2d p = MapPoint(normaliseFrom, from[i]);
        const cv::Point2d q = MapPoint(normaliseTo, to[i]);
        const double rows[2][9] = {{-p.x, -p.y, -1.0, 0.0, 0.0, 0.0, q.x * p.x, q.x * p.y, q.x},
                                   {0.0, 0.0, 0.0, -p.x, -p.y, -1.0, q.y * p.x, q.y * p.y, q.y}};
        for (int r = 0; r < 2; ++r) {
            double* row = system.ptr<double>(static_cast<int>(2 * i) + r);
            for (int c = 0; c < 9; ++c)
                row[c] = pairs[i].weight * rows[r][c];
        }
    }
    // Only vt and the values are used; with nine rows or more vt is 9 x 9
    // without the full U, which grows with the square of the box count.
    cv::SVD svd(system);
    // The last two singular values both near zero: a whole family of
    // homographies fits (the points on one line, or too few of them apart).
    const cv::Mat& values = svd.w;
    if (values.rows < 9 || values.at<double>(7) < kDegenerateSingularValue * values.at<double>(0))
        return std::nullopt;
    const cv::Mat solution = svd.vt.row(8);
    cv::Matx33d normalised;
    for (int i = 0; i < 9; ++i)
        normalised(i / 3, i % 3) = solution.at<double>(0, i);
    cv::Matx33d homography = normaliseTo.inv() * normalised * normaliseFrom;
    if (std::abs(homography(2, 2)) < kDegenerateSingularValue)
        return std::nullopt;
    homography *= 1.0 / homography(2, 2);
    return homography;
}

std::optional<cv::Matx33d> FitSimilarity(const std::vector<PointPair>& pairs)
{
    double total = 0.0;
    cv::Point2d fromCentre(0.0, 0.0);
    cv::Point2d toCentre(0.0, 0.0);
    for (const PointPair& pair : pairs) {
        total += pair.weight;
        fromCentre += pair.weight * pair.mm;
        toCentre += pair.weight * pair.image;
    }
    if (pairs.size() < 2 || total <= 0.0)
        return std::nullopt;
    fromCentre *= 1.0 / total;
    toCentre *= 1.0 / total;
    // The scaled turn [a -b; b a] by least squares about the centres.
    double spread = 0.0;
    double a = 0.0;
    double b = 0.0;
    for (const PointPair& pair : pairs) {
        const cv::Point2d p = pair.mm - fromCentre;
        const cv::Point2d q = pair.image - toCentre;
        spread += pair.weight * (p.x * p.x + p.y * p.y);
        a += pair.weight * (p.x * q.x + p.y * q.y);
        b += pair.weight * (p.x * q.y - p.y * q.x);
    }
    if (spread <= kDegenerateSingularValue)
        return std::nullopt;
    a /= spread;
    b /= spread;
    return cv::Matx33d(a, -b, toCentre.x - (a * fromCentre.x - b * fromCentre.y), b, a,
                       toCentre.y - (b * fromCentre.x + a * fromCentre.y), 0.0, 0.0, 1.0);
}

} // namespace boegen::reading
