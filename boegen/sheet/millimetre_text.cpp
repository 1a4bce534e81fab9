#include "millimetre_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace boegen::sheet {

namespace {

// Units per millimetre while drawing text.
constexpr double kFine = 100.0;
constexpr double kHeightStepMm = 0.25;

QFont SheetFont(const TextStyle& style)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, qRound(style.heightMm * kFine)));
    font.setBold(style.bold);
    return font;
}

QRectF Fine(const QRectF& rect)
{
    return {0.0, 0.0, rect.width() * kFine, rect.height() * kFine};
}

} // namespace

void DrawText(QPainter& painter, const QRectF& rect, const QString& text, const TextStyle& style)
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(1.0 / kFine, 1.0 / kFine);
    painter.setFont(SheetFont(style));
    painter.setPen(Qt::black);
    painter.drawText(Fine(rect), style.flags, text);
    painter.restore();
}

double TextWidthMm(const QString& text, const TextStyle& style)
{
    return QFontMetricsF(SheetFont(style)).horizontalAdvance(text) / kFine;
}

double FittingHeightMm(const QRectF& rect, const QString& text, const TextStyle& style, double minHeightMm)
{
    TextStyle trial = style;
    for (; trial.heightMm > minHeightMm; trial.heightMm -= kHeightStepMm) {
        const QRectF needed = QFontMetricsF(SheetFont(trial))
                                  .boundingRect(QRectF(0.0, 0.0, rect.width() * kFine, 1e9),
                                                (trial.flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop | Qt::TextWordWrap,
                                                text);
        if (needed.width() <= rect.width() * kFine && needed.height() <= rect.height() * kFine)
            return trial.heightMm;
    }
    return minHeightMm;
}

} // namespace boegen::sheet
