#pragma once
// A picture of the first page of a sheet for the window.

#include "answer_sheet_settings.h"

#include <QImage>
#include <QSize>

namespace boegen {

// The first page, drawn larger and scaled down smoothly so that even the
// small print shows as grey lines rather than broken pixels.
QImage SheetPreview(const AnswerSheetSettings& settings, QSize size);

} // namespace boegen
