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
// A test in groups prints the group on every page and in the QR code: a
// numbered copy's by its number, the master's as masterGroup (from 1; a
// master of such a test needs it).
void PaintSheetPage(QPainter& painter, const model::ExamDefinition& definition, int copy, int page,
                    model::SheetLayout layout, const QString& printedName = {}, int masterGroup = 0);

// The group a sheet of this copy (model::kMasterCopy: the master of
// masterGroup) shows, 0 for none; refuses a master of a test in groups
// without one of its groups (std::invalid_argument).
int GroupOfSheet(const model::ExamDefinition& definition, int copy, int masterGroup);

} // namespace boegen::sheet
