#pragma once
// Reads one scanned page: which copy and page of the test it is, every
// box's mark, the student number, and small images for the review. A page
// is read only when its straightening is verified against its printed boxes.

#include "box_decider.h"
#include "page_refusal.h"

#include "model/exam_definition.h"
#include "model/read_page.h"
#include "sheet/sheet_geometry.h"

#include <QImage>
#include <QString>

#include <optional>

namespace boegen::reading {

// Resolution of the stored images of the page (grey, for the review) and
// of the name field.
inline constexpr double kReviewDpi = 100.0;
inline constexpr double kNameFieldDpi = 150.0;

struct PageReading {
    std::optional<model::ReadPage> page;
    Refusal refusal; // when the image shows no readable page of this test
    // Of the page's doubtful boxes, those only too pale a cross to count
    // (TooPaleCross), and whether the scan was in colour.
    int paleCrosses = 0;
    bool colourScan = false;
};

// sourceFile and sourcePage are only copied into the result. measurements,
// when given, receives each box's measurement in the order of the boxes.
PageReading ReadScanPage(const QImage& scan, const model::ExamDefinition& definition, const QString& sourceFile,
                         int sourcePage, std::vector<BoxMeasurement>* measurements = nullptr);

// The student number from the grid's boxes: a digit per column with
// exactly one marked box and no doubtful one, else "?".
QString StudentNumberOf(const std::vector<model::ReadBox>& boxes, int columns);

} // namespace boegen::reading
