#pragma once
// Finds which page of which copy a scan shows and where the page lies on it.

#include "corner_mark_finder.h"
#include "page_refusal.h"

#include "model/exam_definition.h"
#include "model/qr_payload.h"
#include "sheet/sheet_geometry.h"

#include <QString>

#include <opencv2/core.hpp>

#include <optional>

namespace boegen::reading {

struct LocatedPage {
    cv::Matx33d mmToImage; // page millimetres to scan pixels
    model::QrPayload payload;
    sheet::PageGeometry printed; // the page as printed in the layout the payload names
};

struct PageLocating {
    std::optional<LocatedPage> page;
    Refusal refusal;              // when the scan shows no page of this test
    bool qrCodeRead = false;      // the QR code was read in its place (its text may still be refused)
    bool qrCodeMisplaced = false; // a QR code was read, but not where the corner marks put it
};

// A page with hardly any ink.
bool LooksLikeBlankPage(const cv::Mat& grey);
// How the corner marks of a page lie, for the corner mark finder.
CornerMarkLayout MarkLayoutOf(const sheet::PageGeometry& page);

// The page whose corner mark centres lie at corners (by their place in the
// image: top left, top right, bottom right, bottom left): its turn, its QR
// code, and whether it is a page of this test. With estimatedCorner (the
// corner not found but put where the other three say), the page is placed
// from those three, the QR code and the printed boxes (a photo's
// perspective), else by the four corners.
PageLocating LocatePageAt(const cv::Mat& grey, const model::ExamDefinition& definition,
                          const sheet::SheetGeometry& geometry, const std::array<cv::Point2d, 4>& corners,
                          int estimatedCorner = -1);

// The page found from its QR code anywhere on grey, placed by the corner
// marks left near where the code puts it (at least two) and the printed
// boxes, for a scan that shows fewer than three marks. marksFound: how many
// of the four were found there.
PageLocating LocatePageFromQrCode(const cv::Mat& grey, const model::ExamDefinition& definition, int& marksFound);

// The homography that takes the page's four corner mark centres (top left,
// top right, bottom right, bottom left) to the image points found, the
// image points taken starting from firstImageCorner (turned pages).
cv::Matx33d MarksHomography(const sheet::PageGeometry& page, const std::array<cv::Point2d, 4>& imageCorners,
                            int firstImageCorner);

} // namespace boegen::reading
