#pragma once
// The first page of the sheet, scaled to the preview's size.

#include "model/exam_definition.h"
#include "model/sheet_kind.h"

#include <QImage>
#include <QSize>

namespace boegen::window {

// Drawn larger and scaled down smoothly, so that small print shows as grey
// lines rather than broken pixels.
// The sheets as they are printed: the master for a test printed as one,
// else copy 1, with the first name of the class list when names are printed.
QImage SheetPreview(const model::ExamDefinition& definition, QSize size,
                    model::SheetKind kind = model::SheetKind::NumberedCopies, const QString& printedName = {});

} // namespace boegen::window
