#include "mark_drawing.h"
#include "scanmaker/uniform_random.h"

#include "sheet/sheet_geometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boegen::scanmaker {

namespace {

// A ballpoint or felt pen: blue or black, dark on a grey scan.
QColor PenColour(std::mt19937& random)
{
    if (Uniform(random, 0.0, 1.0) < 0.5)
        return QColor::fromRgb(static_cast<int>(Uniform(random, 10, 50)), static_cast<int>(Uniform(random, 20, 60)),
                               static_cast<int>(Uniform(random, 90, 150)));
    const int grey = static_cast<int>(Uniform(random, 10, 60));
    return QColor::fromRgb(grey, grey, grey);
}

QPointF Within(const QRectF& inside, double x, double y)
{
    return {inside.left() + x * inside.width(), inside.top() + y * inside.height()};
}

// A stroke that bends a little, as a hand draws it.
void Stroke(QPainter& painter, const QPointF& from, const QPointF& to, std::mt19937& random)
{
    const QPointF middle = (from + to) / 2.0 + QPointF(Uniform(random, -0.25, 0.25), Uniform(random, -0.25, 0.25));
    QPainterPath path(from);
    path.quadTo(middle, to);
    painter.drawPath(path);
}

void UsePen(QPainter& painter, const QColor& colour, double widthMm)
{
    QPen pen(colour, widthMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void DrawCross(QPainter& painter, const QRectF& inside, std::mt19937& random)
{
    auto near = [&](double low, double high) { return Uniform(random, low, high); };
    Stroke(painter, Within(inside, near(-0.1, 0.2), near(-0.1, 0.2)), Within(inside, near(0.8, 1.1), near(0.8, 1.1)),
           random);
    Stroke(painter, Within(inside, near(0.8, 1.1), near(-0.1, 0.2)), Within(inside, near(-0.1, 0.2), near(0.8, 1.1)),
           random);
}

void DrawTick(QPainter& painter, const QRectF& inside, std::mt19937& random)
{
    const QPointF start = Within(inside, Uniform(random, 0.05, 0.25), Uniform(random, 0.4, 0.6));
    const QPointF bottom = Within(inside, Uniform(random, 0.35, 0.5), Uniform(random, 0.8, 1.0));
    const QPointF end = Within(inside, Uniform(random, 0.85, 1.15), Uniform(random, -0.15, 0.15));
    Stroke(painter, start, bottom, random);
    Stroke(painter, bottom, end, random);
}

// Red, green, orange or violet ink.
QColor ColouredInk(std::mt19937& random)
{
    static const QColor inks[] = {QColor(200, 30, 30), QColor(20, 140, 50), QColor(240, 130, 20), QColor(120, 40, 160)};
    const QColor ink = inks[std::uniform_int_distribution<int>(0, 3)(random)];
    auto jitter = [&](int value) { return std::clamp(value + static_cast<int>(Uniform(random, -15, 15)), 0, 255); };
    return QColor(jitter(ink.red()), jitter(ink.green()), jitter(ink.blue()));
}

// A box scribbled over back and forth until hardly any paper shows.
void DrawScribble(QPainter& painter, const QRectF& inside, std::mt19937& random)
{
    QPainterPath path(Within(inside, Uniform(random, -0.1, 0.1), -0.05));
    const int turns = static_cast<int>(Uniform(random, 9, 13));
    for (int turn = 1; turn <= turns; ++turn) {
        const double y = -0.05 + 1.1 * turn / turns;
        path.lineTo(Within(inside, turn % 2 == 1 ? Uniform(random, 0.95, 1.1) : Uniform(random, -0.1, 0.05), y));
    }
    painter.drawPath(path);
}

void DrawHatching(QPainter& painter, const QRectF& inside, std::mt19937& random)
{
    const double gap = Uniform(random, 1.0, 1.4);
    painter.save();
    painter.setClipRect(inside.adjusted(-0.3, -0.3, 0.3, 0.3));
    for (double offset = -inside.width(); offset < inside.width(); offset += gap) {
        const QPointF from(inside.left() + offset, inside.bottom() + 0.2);
        painter.drawLine(from, from + QPointF(inside.width() + 0.4, -inside.height() - 0.4));
    }
    painter.restore();
}

} // namespace

void DrawMark(QPainter& painter, const QRectF& box, MarkKind kind, std::mt19937& random)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = sheet::SheetGeometry::BoxBorderMm();
    const QRectF inside = box.adjusted(border, border, -border, -border);
    switch (kind) {
    case MarkKind::Cross:
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.7));
        DrawCross(painter, inside, random);
        break;
    case MarkKind::Tick:
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.7));
        DrawTick(painter, inside, random);
        break;
    case MarkKind::Faint: {
        // A light pencil, from a third of the way from paper to ink down to
        // hardly visible, as a hard pencil hardly pressed or a cross half
        // rubbed out leaves it.
        const int grey = static_cast<int>(Uniform(random, 150, 215));
        UsePen(painter, QColor::fromRgb(grey, grey, grey), Uniform(random, 0.4, 0.7));
        if (Uniform(random, 0.0, 1.0) < 0.5)
            DrawCross(painter, inside, random);
        else
            DrawTick(painter, inside, random);
        break;
    }
    case MarkKind::Filled: {
        // Blackened to the border, a little over it here and there.
        painter.setPen(Qt::NoPen);
        painter.setBrush(PenColour(random));
        const QRectF covered = inside.adjusted(Uniform(random, -0.3, 0.05), Uniform(random, -0.3, 0.05),
                                               Uniform(random, -0.05, 0.3), Uniform(random, -0.05, 0.3));
        painter.drawRect(covered);
        break;
    }
    case MarkKind::Half: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PenColour(random));
        const double share = Uniform(random, 0.4, 0.6);
        QRectF half = inside;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            half.setWidth(inside.width() * share);
            break;
        case 1:
            half.setLeft(inside.right() - inside.width() * share);
            break;
        case 2:
            half.setHeight(inside.height() * share);
            break;
        default:
            half.setTop(inside.bottom() - inside.height() * share);
            break;
        }
        painter.drawRect(half);
        break;
    }
    case MarkKind::BoldCross:
        UsePen(painter, PenColour(random), Uniform(random, 1.0, 1.6));
        DrawCross(painter, inside, random);
        break;
    case MarkKind::PencilCross: {
        const int grey = static_cast<int>(Uniform(random, 70, 120));
        UsePen(painter, QColor::fromRgb(grey, grey, grey), Uniform(random, 0.3, 0.5));
        DrawCross(painter, inside, random);
        break;
    }
    case MarkKind::ColouredCross:
        UsePen(painter, ColouredInk(random), Uniform(random, 0.3, 0.7));
        DrawCross(painter, inside, random);
        break;
    case MarkKind::Scribbled:
        UsePen(painter, PenColour(random), Uniform(random, 0.6, 0.9));
        DrawScribble(painter, inside, random);
        break;
    case MarkKind::Ring: {
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.6));
        const double radius = box.width() / 2 + Uniform(random, 0.9, 1.2);
        painter.drawEllipse(box.center() + QPointF(Uniform(random, -0.3, 0.3), Uniform(random, -0.3, 0.3)), radius,
                            radius * Uniform(random, 0.85, 1.0));
        break;
    }
    case MarkKind::Beside: {
        // A small cross under the box, in the gap to the next row.
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.5));
        const QRectF beside(box.left() + Uniform(random, 0.5, 2.5), box.bottom() + 0.3, 2.0, 1.8);
        DrawCross(painter, beside, random);
        break;
    }
    case MarkKind::ShadedCross: {
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.7));
        DrawCross(painter, inside, random);
        // Pencil rubbed over the whole box, a little over its border.
        const int grey = static_cast<int>(Uniform(random, 90, 150));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(grey, grey, grey, static_cast<int>(Uniform(random, 170, 230))));
        painter.drawRect(inside.adjusted(-0.2, -0.2, 0.2, 0.2));
        break;
    }
    case MarkKind::Hatching:
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.5));
        DrawHatching(painter, inside, random);
        break;
    case MarkKind::StrayLine: {
        UsePen(painter, PenColour(random), Uniform(random, 0.3, 0.6));
        const double angle = Uniform(random, 0.0, std::numbers::pi);
        const QPointF centre = inside.center() + QPointF(Uniform(random, -1.0, 1.0), Uniform(random, -1.0, 1.0));
        const QPointF reach(4.0 * std::cos(angle), 4.0 * std::sin(angle));
        painter.drawLine(centre - reach, centre + reach);
        break;
    }
    }
    painter.restore();
}

} // namespace boegen::scanmaker
