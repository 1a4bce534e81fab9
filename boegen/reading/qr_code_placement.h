#pragma once
// Where a page lies on a scan that shows fewer than three of its corner
// marks (a page lying turned on the scanner, two corners over its edge):
// its QR code, found anywhere on the scan, puts the page roughly in
// place; the marks left are searched where it puts them, and the marks
// found, the code's corners and the printed box outlines fix the
// perspective, as for three marks.

#include "qr_code_reader.h"

#include "sheet/sheet_geometry.h"

#include <opencv2/core.hpp>

#include <optional>

namespace boegen::reading {

// The page needs this many of its corner marks beside the code.
inline constexpr int kMinMarksBesideQrCode = 2;

struct QrCodePlacement {
    std::optional<cv::Matx33d> mmToImage; // page millimetres to pixels of grey; still to be verified
    int marksFound = 0;
};

// page: the printed page the code names; code: where FindQrCode found it
// on grey. No placement when fewer than kMinMarksBesideQrCode marks or too
// few boxes are found.
QrCodePlacement PlacedFromQrCode(const cv::Mat& grey, const sheet::PageGeometry& page, const QrCodeFound& code);

} // namespace boegen::reading
