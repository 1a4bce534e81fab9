#include "qr_code_placement.h"

#include "corner_mark_finder.h"
#include "homography_fit.h"
#include "perspective_refinement.h"

#include <cmath>
#include <vector>

namespace boegen::reading {

namespace {

// The code's 23 mm put the far marks within a few millimetres; each is
// searched this far around where the code puts it.
constexpr double kMarkSearchMm = 12.0;

// The code's printed corners and where they lie on grey.
std::vector<PointPair> CodePairs(const std::array<QPointF, 4>& printed, const std::array<QPointF, 4>& image)
{
    std::vector<PointPair> pairs;
    for (std::size_t i = 0; i < printed.size(); ++i)
        pairs.push_back({{printed[i].x(), printed[i].y()}, {image[i].x(), image[i].y()}});
    return pairs;
}

double ScaleOf(const cv::Matx33d& similarity)
{
    return std::sqrt(std::abs(similarity(0, 0) * similarity(1, 1) - similarity(0, 1) * similarity(1, 0)));
}

} // namespace

QrCodePlacement PlacedFromQrCode(const cv::Mat& grey, const sheet::PageGeometry& page, const QrCodeFound& code)
{
    QrCodePlacement placement;
    const std::array<QPointF, 4> printedCode = PrintedQrCorners(code.text, page.qrCode);
    const std::optional<cv::Matx33d> fromCode = FitSimilarity(CodePairs(printedCode, code.corners));
    if (!fromCode)
        return placement;
    // The code read again where it lies, straightened, for its corners' sharper places.
    std::vector<PointPair> anchors = CodePairs(printedCode, code.corners);
    if (const std::optional<QrCodeRead> again = ReadQrCode(grey, *fromCode, page.qrCode)) {
        std::array<QPointF, 4> corners;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const cv::Point2d pixel = MapPoint(*fromCode, {again->cornersMm[i].x(), again->cornersMm[i].y()});
            corners[i] = QPointF(pixel.x, pixel.y);
        }
        anchors = CodePairs(printedCode, corners);
    }
    const double pixelsPerMm = ScaleOf(*fromCode);
    for (const QPointF& mark : page.cornerMarkCentres) {
        const cv::Point2d printed(mark.x(), mark.y());
        const std::optional<cv::Point2d> found = FindMarkNear(
            grey, MapPoint(*fromCode, printed), page.cornerMarkSizeMm * pixelsPerMm, kMarkSearchMm * pixelsPerMm);
        if (found) {
            anchors.push_back({printed, *found, kMarkAnchorWeight});
            ++placement.marksFound;
        }
    }
    if (placement.marksFound < kMinMarksBesideQrCode)
        return placement;
    const std::optional<cv::Matx33d> flat = FitSimilarity(anchors);
    if (flat)
        placement.mmToImage = RefinedByBoxes(grey, *flat, page, anchors);
    return placement;
}

} // namespace boegen::reading
