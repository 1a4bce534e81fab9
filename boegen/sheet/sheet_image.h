#pragma once
// One page of a sheet as an image: for the preview and for made-up scans.

#include "model/exam_definition.h"
#include "model/sheet_layout.h"

#include <QImage>

namespace boegen::sheet {

// The whole A4 page at dpi dots per inch, white paper, antialiased;
// Format_RGB32 with the resolution stored in the image.
// The page in the layout printed now (model::kMasterCopy: the master, of
// group A in a test of groups).
QImage RenderSheetPage(const model::ExamDefinition& definition, int copy, int page, double dpi);
// The page in a given layout, also one printed before (see PaintSheetPage).
// masterGroup: the group of a master of a test in groups (see PaintSheetPage).
QImage RenderSheetPage(const model::ExamDefinition& definition, int copy, int page, double dpi,
                       model::SheetLayout layout, const QString& printedName = {}, int masterGroup = 0);

} // namespace boegen::sheet
