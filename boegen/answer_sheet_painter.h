#pragma once
// Draws answer sheets on any paint device: a PDF file, a printer, the preview.

#include "answer_sheet_settings.h"
#include "sheet_page.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace boegen {

// Device pixels per millimetre with the A4 page fitted into the device;
// on a smaller paper the sheet shrinks to fit.
double PixelsPerMm(const QPaintDevice& device);

void PaintSheetPage(QPainter& painter, const SheetPage& page, double pixelsPerMm);

// Every page of every copy, each copy starting on a new page. The painter
// must be active on the device. Throws PrintingFailed when a page cannot be added.
void PaintAnswerSheets(QPainter& painter, QPagedPaintDevice& device, const AnswerSheetSettings& settings);

} // namespace boegen
