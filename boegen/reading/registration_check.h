#pragma once
// Checks that a straightened page lies where the sheet's geometry says:
// the printed outlines of the answer boxes are searched for around their
// places. A page warped by a wrong corner mark (a filled box taken for one,
// a corner cut off) shows its boxes displaced and is not read.

#include "sheet/sheet_geometry.h"

#include <QString>

#include <opencv2/core.hpp>

namespace boegen::reading {

struct RegistrationCheck {
    int boxesFound = 0;    // outlines found clearly near their place
    int boxesInPlace = 0;  // … of those, within the tolerance of their place
    bool verified = false; // enough outlines found, and in every part of the page in place
};

// Outlines further than this from their place mean a wrong straightening.
inline constexpr double kRegistrationToleranceMm = 0.6;

// straight is the page at pixelsPerMm, page millimetres from its top left.
RegistrationCheck CheckRegistration(const cv::Mat& straight, double pixelsPerMm, const sheet::PageGeometry& page);

} // namespace boegen::reading
