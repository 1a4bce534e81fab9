/*
 * Renders one sheet page, draws pen marks on it in the sheet's own millimetre geometry, then turns
 * it slightly and flattens it to greyscale before saving. Marks come before the turn, so they tilt
 * with the printed boxes.
 */
#include "made_scans.h"

#include "sheet/sheet_geometry.h"
#include "sheet/sheet_image.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace boegen::window::testing {

namespace {

constexpr double kScanDpi = 150.0;

} // namespace

QString MakeScan(const QString& path, const model::ExamDefinition& definition, int copy,
                 const std::vector<std::pair<int, int>>& marks, const QString& studentNumber)
{
    QImage page = sheet::RenderSheetPage(definition, copy, 1, kScanDpi);
    {
        QPainter painter(&page);
        // At 150 dpi this is about 5.9 pixels per mm, so geometry rects can be drawn unconverted.
        const double pixelsPerMm = kScanDpi / 25.4;
        painter.scale(pixelsPerMm, pixelsPerMm);
        const sheet::PageGeometry geometry = sheet::SheetGeometry(definition, model::SheetLayout::NumberedCopy).Page(1);
        const QColor pen(30, 30, 60);
        for (const auto& [question, option] : marks) {
            // Questions count from 1, options from 0: {3, 2} is question 3's C.
            const QRectF box = geometry.questions[static_cast<std::size_t>(question - 1)].options[option];
            painter.fillRect(box.adjusted(0.5, 0.5, -0.5, -0.5), pen);
        }
        // The digits with a cross: a filled digit box counts as taken back.
        painter.setPen(QPen(pen, 0.5));
        // Needs decimal digits only, at most one per box column; digitValue() gives -1 for other
        // characters, which would index out of range.
        for (int column = 0; column < static_cast<int>(studentNumber.size()); ++column) {
            const QRectF box = geometry
                                   .idDigitBoxes[static_cast<std::size_t>(column)]
                                                [static_cast<std::size_t>(studentNumber[column].digitValue())]
                                   .adjusted(0.8, 0.8, -0.8, -0.8);
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomLeft());
        }
    }
    QImage turned = page.transformed(QTransform().rotate(0.6), Qt::SmoothTransformation);
    QImage scan(turned.size(), QImage::Format_Grayscale8);
    // Turning leaves transparent corners; the white ground shows there as paper.
    scan.fill(Qt::white);
    QPainter(&scan).drawImage(0, 0, turned);
    // A failed save fails the test but still returns path.
    EXPECT_TRUE(scan.save(path));
    return path;
}

} // namespace boegen::window::testing
