#include "sheet_header.h"

#include "millimetre_text.h"
#include "sheet_drawing.h"
#include "sheet_measures.h"

#include <QPainter>

namespace boegen::sheet {

using namespace measures;
using namespace drawing;

namespace {

// The group large at the right of the title's place, so that pupils and
// teacher see it at a glance; the title keeps the rest.
constexpr TextStyle kGroupStyle{8.0, true, Qt::AlignRight | Qt::AlignVCenter};
constexpr double kGroupGap = 3.0;

void PaintTitle(QPainter& painter, const QString& title, const QString& groupLabel)
{
    QRectF titleRect = kTitleRect;
    if (!groupLabel.isEmpty()) {
        DrawText(painter, kTitleRect, groupLabel, kGroupStyle);
        titleRect.setRight(kTitleRect.right() - TextWidthMm(groupLabel, kGroupStyle) - kGroupGap);
    }
    TextStyle style = kTitleStyle;
    style.heightMm = FittingHeightMm(titleRect, title, style, kTitleMinHeight);
    // A title that still does not fit is cut rather than moving anything.
    painter.save();
    painter.setClipRect(titleRect);
    DrawText(painter, titleRect, title, style);
    painter.restore();
}

void PaintWritingField(QPainter& painter, const QRectF& label, const QString& text, double lineRight, double lineY)
{
    DrawText(painter, label, text, kBodyStyle);
    DrawLine(painter, lineY, label.right(), lineRight, LinePen(kLineWidth));
}

void PaintPrintedName(QPainter& painter, const QString& name)
{
    // On the line, left of the QR code's quiet zone; a long name gets smaller, never wider.
    constexpr TextStyle kNameStyle{4.2, true, Qt::AlignLeft | Qt::AlignBottom};
    const QRectF line(kNameLabelRect.right() + 1.0, kNameField.top() + 0.5, kHeaderRight - kNameLabelRect.right() - 1.0,
                      kNameLineY - kNameField.top() - 1.0);
    TextStyle style = kNameStyle;
    style.heightMm = FittingHeightMm(line, name, style, 2.5);
    painter.save();
    painter.setClipRect(line);
    DrawText(painter, line, name, style);
    painter.restore();
}

} // namespace

void PaintPageHeader(QPainter& painter, const QString& title, const QString& copyLabel, bool firstPage,
                     const QString& printedName, const QString& groupLabel)
{
    PaintTitle(painter, title, groupLabel);
    DrawText(painter, kCopyRect, copyLabel, kSmallStyle);
    PaintWritingField(painter, kNameLabelRect, QStringLiteral("Name:"), kHeaderRight, kNameLineY);
    if (!printedName.isEmpty())
        PaintPrintedName(painter, printedName);
    if (firstPage) {
        PaintWritingField(painter, kClassLabelRect, QStringLiteral("Klasse:"), kClassLineRight, kSecondLineY);
        PaintWritingField(painter, kDateLabelRect, QStringLiteral("Datum:"), kHeaderRight, kSecondLineY);
    }
}

} // namespace boegen::sheet
