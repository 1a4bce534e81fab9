#pragma once
// The first page of the sheet, scaled to the preview's size.

#include "model/exam_definition.h"

#include <QImage>
#include <QSize>

namespace boegen::window {

// Drawn larger and scaled down smoothly, so that small print shows as grey
// lines rather than broken pixels.
QImage SheetPreview(const model::ExamDefinition& definition, QSize size);

} // namespace boegen::window
