/*
 * Works in two stages: the three found marks guide a search for the fourth, then the transform
 * through all four starts a refinement on the printed boxes. The QR code's corners join only in
 * the second stage. Without a fourth mark there is no start, so nothing is returned.
 */
#include "three_mark_placement.h"

#include "homography_fit.h"
#include "lost_corner_search.h"
#include "perspective_refinement.h"

#include <vector>

namespace boegen::reading {

std::optional<cv::Matx33d> PlacedFromThreeMarks(const cv::Mat& grey, const sheet::PageGeometry& page,
                                                const std::array<cv::Point2d, 4>& corners, int estimatedCorner,
                                                int turn, const QrCodeRead& code, const cv::Matx33d& rightAngle)
{
    // Undoes the turn, as printed mark m lies at image corner (m + turn) % 4: corner 0 at turn 1
    // gives mark 3. The + 4 keeps the remainder from going negative.
    const int lostMark = (estimatedCorner - turn + 4) % 4;
    std::array<PointPair, 3> marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const int mark = (lostMark + 1 + static_cast<int>(i)) % 4;
        const QPointF printed = page.cornerMarkCentres[static_cast<std::size_t>(mark)];
        marks[i] = {
            {printed.x(), printed.y()}, corners[static_cast<std::size_t>((mark + turn) % 4)], kMarkAnchorWeight};
    }
    const QPointF lostPrinted = page.cornerMarkCentres[static_cast<std::size_t>(lostMark)];
    const cv::Point2d lostMm(lostPrinted.x(), lostPrinted.y());
    const std::optional<cv::Point2d> lost =
        SearchLostCorner(grey, page, marks, lostMm, corners[static_cast<std::size_t>(estimatedCorner)]);
    const std::optional<cv::Matx33d> fourMarks = lost ? ThroughFourMarks(marks, lostMm, *lost) : std::nullopt;
    if (!fourMarks)
        return std::nullopt;
    std::vector<PointPair> anchors(marks.begin(), marks.end());
    const std::array<QPointF, 4> printedCode = PrintedQrCorners(code.text, page.qrCode);
    for (std::size_t i = 0; i < printedCode.size(); ++i) {
        const QPointF read = code.cornersMm[i];
        // cornersMm are millimetres under rightAngle, so only that matrix, not fourMarks, leads
        // back to the pixels where the code was seen.
        anchors.push_back({{printedCode[i].x(), printedCode[i].y()}, MapPoint(rightAngle, {read.x(), read.y()})});
    }
    // The found fourth mark is no anchor; it counts only through the starting transform.
    return RefinedByBoxes(grey, *fourMarks, page, anchors);
}

} // namespace boegen::reading
