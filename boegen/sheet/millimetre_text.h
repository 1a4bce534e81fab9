#pragma once
// Text on a painter whose units are millimetres. Font sizes of whole
// units would be whole millimetres, so the text is drawn in a finer
// scale of its own.

#include <QRectF>
#include <QString>

class QPainter;

namespace boegen::sheet {

struct TextStyle {
    double heightMm = 3.2; // the font's em height
    bool bold = false;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // Breaks into lines at blanks, inside a word only where it is wider than the rect.
    bool wraps = false;
};

void DrawText(QPainter& painter, const QRectF& rect, const QString& text, const TextStyle& style);
double TextWidthMm(const QString& text, const TextStyle& style);

// The largest height from style.heightMm down to minHeightMm (in small steps)
// at which the text, broken into lines, fits into the rect.
double FittingHeightMm(const QRectF& rect, const QString& text, const TextStyle& style, double minHeightMm);

} // namespace boegen::sheet
