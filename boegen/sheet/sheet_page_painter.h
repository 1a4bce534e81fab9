#pragma once
// Draws one page of a machine-readable answer sheet on any painter: a PDF,
// a printer or an image. Needs a QGuiApplication (fonts).

#include "model/exam_definition.h"
#include "model/sheet_layout.h"

class QPainter;

namespace boegen::sheet {

// Sets the painter's transform so that one unit is one millimetre of an A4
// page placed at the device's top left corner. On smaller paper the page
// shrinks to fit.
void UseMillimetres(QPainter& painter);

// Page `page` (from 1) of copy `copy` (from 1; model::kMasterCopy for the
// master for the copier, exactly when the layout is a master's) of the
// definition's sheet in that layout, on a painter in millimetres. Draws
// nothing but the black parts; the paper is white. A printed name (from
// "Namen aufdrucken") stands on the name line of every page of the copy.
void PaintSheetPage(QPainter& painter, const model::ExamDefinition& definition, int copy, int page,
                    model::SheetLayout layout, const QString& printedName = {});

} // namespace boegen::sheet
