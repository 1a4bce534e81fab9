#pragma once
// One page of an answer sheet as a list of things to draw, in millimetres
// from the top left corner of an A4 page.

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace boegen {

inline constexpr QSizeF kA4SizeMm{210.0, 297.0};

struct SheetText {
    QRectF rect;
    QString text;
    double heightMm = 3.5; // the font's em height
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wraps = false;  // may break into further lines inside rect
    bool elides = false; // cut with "…" where it is wider than rect
};

struct SheetPage {
    std::vector<SheetText> texts;
    std::vector<QLineF> writingLines; // black: separators and the lines to write on
    std::vector<QLineF> guideLines;   // light grey, every fifth row, to keep the eye in its row
    std::vector<QRectF> boxes;        // the boxes to tick
};

} // namespace boegen
