/*
 * Paints page 0 at three times the wanted size and shrinks it to the size the window asks for.
 */
#include "sheet_preview.h"

#include "answer_sheet_layout.h"
#include "answer_sheet_painter.h"

#include <QPainter>

namespace boegen {

namespace {

// Per direction: 200 x 280 is painted as 600 x 840, so nine pixels feed one.
constexpr int kOversampling = 3;

} // namespace

QImage SheetPreview(const AnswerSheetSettings& settings, QSize size)
{
    QImage large(size * kOversampling, QImage::Format_RGB32);
    // A new QImage has undefined pixels.
    large.fill(Qt::white);
    {
        // The block ends the painter before the image is read for scaling.
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PaintSheetPage(painter, AnswerSheetLayout(settings).Page(0), PixelsPerMm(large));
    }
    return large.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace boegen
