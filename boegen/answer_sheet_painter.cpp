/*
 * Draws laid-out answer sheets with QPainter, turning millimetres into device pixels by one common
 * factor. PaintAnswerSheets takes each page from AnswerSheetLayout and hands it to PaintSheetPage,
 * which can also draw a single page at another scale. The painter must already be active on the
 * device, since the first page is drawn without asking for a new one.
 */
#include "answer_sheet_painter.h"

#include "answer_sheet_layout.h"
#include "sheet_failures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextOption>

#include <algorithm>

namespace boegen {

namespace {

constexpr double kLineWidthMm = 0.3;
constexpr double kGuideLineWidthMm = 0.2;
const QColor kGuideLineColour(176, 176, 176);

QRectF Scaled(const QRectF& rect, double scale)
{
    return {rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale};
}

QLineF Scaled(const QLineF& line, double scale)
{
    return {line.p1() * scale, line.p2() * scale};
}

QFont SheetFont(const SheetText& text, double scale)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Set in pixels, so text grows with lines and boxes: 3.5 mm at 10 pixels per mm is 35. The
    // lower bound of 1 matters at tiny scales, as Qt does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, qRound(text.heightMm * scale)));
    font.setBold(text.bold);
    return font;
}

} // namespace

// The smaller ratio keeps the whole page on the device and the boxes square: 2100 × 2900 pixels
// give 2900 / 297 = 9.76, not 10.
double PixelsPerMm(const QPaintDevice& device)
{
    return std::min(device.width() / kA4SizeMm.width(), device.height() / kA4SizeMm.height());
}

void PaintSheetPage(QPainter& painter, const SheetPage& page, double pixelsPerMm)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);

    // Grey lines come first, so black ones lie on top where they meet.
    painter.setPen(QPen(kGuideLineColour, kGuideLineWidthMm * pixelsPerMm));
    for (const QLineF& line : page.guideLines)
        painter.drawLine(Scaled(line, pixelsPerMm));

    painter.setPen(QPen(Qt::black, kLineWidthMm * pixelsPerMm));
    for (const QLineF& line : page.writingLines)
        painter.drawLine(Scaled(line, pixelsPerMm));
    for (const QRectF& box : page.boxes)
        painter.drawRect(Scaled(box, pixelsPerMm));

    for (const SheetText& text : page.texts) {
        const QFont font = SheetFont(text, pixelsPerMm);
        const QRectF rect = Scaled(text.rect, pixelsPerMm);
        painter.setFont(font);
        QTextOption option(text.alignment);
        option.setWrapMode(text.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        // Measured with the metrics of the painter's own device, so the shortened text fits the
        // width it is drawn in.
        const QString shown = text.elides
                                  ? QFontMetricsF(font, painter.device()).elidedText(text.text, Qt::ElideRight, rect.width())
                                  : text.text;
        painter.drawText(rect, shown, option);
    }
    painter.restore();
}

void PaintAnswerSheets(QPainter& painter, QPagedPaintDevice& device, const AnswerSheetSettings& settings)
{
    const AnswerSheetLayout layout(settings);
    const double scale = PixelsPerMm(device);
    bool firstPage = true;
    for (int copy = 0; copy < settings.copies; ++copy) {
        for (int page = 0; page < layout.PageCount(); ++page) {
            // Asked for only between pages: two copies of three pages make five calls. If one
            // fails, the exception leaves the pages before it already painted.
            if (!firstPage && !device.newPage())
                throw PrintingFailed();
            firstPage = false;
            PaintSheetPage(painter, layout.Page(page), scale);
        }
    }
}

} // namespace boegen
