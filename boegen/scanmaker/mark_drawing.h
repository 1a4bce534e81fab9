#pragma once
// Draws a pen mark into a box of a page, as a student would: varied pen,
// jittered strokes, sometimes over the border.

#include "mark_kind.h"

#include <QRectF>

#include <random>

class QPainter;

namespace boegen::scanmaker {

// painter works in millimetres; box is the box's outer edge.
void DrawMark(QPainter& painter, const QRectF& box, MarkKind kind, std::mt19937& random);

// A translucent highlighter stripe (yellow, green or pink) along a row,
// as a pupil marks the question being worked on: the chisel tip 4–6.5 mm
// wide, a little off the row's middle and slanted, once or twice over.
// row spans the row's boxes.
void DrawHighlighterStripe(QPainter& painter, const QRectF& row, std::mt19937& random);

} // namespace boegen::scanmaker
