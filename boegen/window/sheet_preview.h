#pragma once
// The first page of the sheet, scaled to the preview's size.

#include "model/test_definition.h"

#include <QImage>
#include <QSize>

namespace boegen::window {

// Drawn larger and scaled down smoothly, so that small print shows as grey
// lines rather than broken pixels.
QImage SheetPreview(const model::TestDefinition& definition, QSize size);

} // namespace boegen::window
