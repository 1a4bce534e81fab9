#pragma once
// Finds which page of which copy a scan shows and where the page lies on it.

#include "model/qr_payload.h"
#include "model/exam_definition.h"
#include "sheet/sheet_geometry.h"

#include <QString>

#include <opencv2/core.hpp>

#include <optional>

namespace boegen::reading {

struct LocatedPage {
    cv::Matx33d mmToImage; // page millimetres to scan pixels
    model::QrPayload payload;
};

struct PageLocating {
    std::optional<LocatedPage> page;
    QString reason; // German, when the scan shows no page of this test
};

PageLocating LocatePage(const cv::Mat& grey, const model::ExamDefinition& definition,
                        const sheet::SheetGeometry& geometry);

// The homography that takes the page's four corner mark centres (top left,
// top right, bottom right, bottom left) to the image points found, the
// image points taken starting from firstImageCorner (turned pages).
cv::Matx33d MarksHomography(const sheet::PageGeometry& page, const std::array<cv::Point2d, 4>& imageCorners,
                            int firstImageCorner);

} // namespace boegen::reading
