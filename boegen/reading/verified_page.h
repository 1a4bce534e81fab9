#pragma once
// Finds a page of the test on a scan and straightens it, verified against
// its printed boxes. Internal to the reader.

#include "grey_image.h"
#include "page_locator.h"
#include "page_refusal.h"
#include "straight_page.h"

#include "model/exam_definition.h"
#include "sheet/sheet_geometry.h"

#include <QString>

#include <opencv2/core.hpp>

#include <optional>

namespace boegen::reading {

// A page of this test found on a scan, straightened, and verified: its
// printed boxes lie where the sheet's geometry puts them.
struct VerifiedPage {
    LocatedPage located;
    StraightPage straight;
};

// Finds the page on the scan's grey from its four corner marks, or from
// three and the QR code when one is missing, folded or covered, and keeps
// it only when the printed box outlines confirm where it lies
// (CheckRegistration); else nothing, with the refusal naming what was not
// found. The page is measured in the scan's colour, when it has one.
std::optional<VerifiedPage> LocateVerifiedPage(const ScanPixels& scan, const model::ExamDefinition& definition,
                                               const sheet::SheetGeometry& geometry, Refusal& refusal);

} // namespace boegen::reading
