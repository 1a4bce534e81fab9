#pragma once
// Where a page found from three corner marks lies on a scan or photo: the
// three marks, the QR code's corners and the printed boxes fix a
// perspective transform, not only the right angle of the marks.

#include "qr_code_reader.h"

#include "sheet/sheet_geometry.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace boegen::reading {

// The QR code lies next to the top right mark; when that mark is the one
// estimated, a photo's perspective may put the code this far off where the
// three marks' right angle places the page.
inline constexpr double kThreeMarkQrMarginMm = 20.0;

// corners are the image corners by their place (as the corner mark finder
// gives them), estimatedCorner the one put where the other three say,
// turn the image corner of the page's top left mark (as MarksHomography
// takes it), code the QR code as read where rightAngle (the three marks'
// right angle) puts it, page the printed page that code names. The
// transform from page millimetres to pixels of grey; nothing when the lost
// mark or too few boxes are found. Still to be verified.
std::optional<cv::Matx33d> PlacedFromThreeMarks(const cv::Mat& grey, const sheet::PageGeometry& page,
                                                const std::array<cv::Point2d, 4>& corners, int estimatedCorner,
                                                int turn, const QrCodeRead& code, const cv::Matx33d& rightAngle);

} // namespace boegen::reading
