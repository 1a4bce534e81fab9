#pragma once
// The strokes and text styles every printed page shares: answer sheets and
// question papers look alike. On a painter in millimetres.

#include "millimetre_text.h"

#include <QColor>
#include <QPen>

class QPainter;

namespace boegen::sheet::drawing {

inline constexpr double kLineWidth = 0.3;
inline constexpr double kThinLineWidth = 0.2;

inline constexpr TextStyle kTitleStyle{4.5, true, Qt::AlignLeft | Qt::AlignTop, true};
inline constexpr double kTitleMinHeight = 3.0;
inline constexpr TextStyle kBodyStyle{3.2, false, Qt::AlignLeft | Qt::AlignVCenter};
inline constexpr TextStyle kSmallStyle{2.8, false, Qt::AlignLeft | Qt::AlignVCenter};
inline constexpr TextStyle kFooterStyle{3.0, false, Qt::AlignCenter};

// Square ends and corners: a line ends where it is drawn to.
QPen LinePen(double width, const QColor& colour = Qt::black);
void DrawLine(QPainter& painter, double y, double left, double right, const QPen& pen);

} // namespace boegen::sheet::drawing
