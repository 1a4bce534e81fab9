#pragma once
// The stored straightened page with every box framed in the colour of its
// decision. A left click on a box asks to change it, a right click asks
// for the menu of decisions. With the focus on the page the arrow keys move
// the chosen box to its neighbour on the page.

#include "page_boxes.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

namespace boegen::review {

class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    // An empty image shows a blank page with the boxes; note is shown
    // across the page instead (e.g. "not scanned") when not empty.
    void SetPage(const QImage& image, std::vector<PlacedBox> boxes, const QString& note = {});
    void SetSelectedBox(const std::optional<BoxId>& box);
    std::optional<BoxId> SelectedBox() const { return selected_; }
    const std::vector<PlacedBox>& Boxes() const { return boxes_; }

    // Where a box is drawn in this widget; empty when the page lacks it.
    QRectF WidgetRectOf(const BoxId& box) const;
    // A point of this widget in millimetres on the page, and back.
    QPointF MmAt(const QPointF& point) const;
    QPointF PointAtMm(const QPointF& mm) const;
    // The box next to `from` in that direction (Qt::Key_Left … Key_Down),
    // the nearest in line first; the first box of the page without `from`.
    std::optional<BoxId> NeighbourOf(const std::optional<BoxId>& from, int arrowKey) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void BoxClicked(boegen::review::BoxId box);
    void BoxMenuRequested(boegen::review::BoxId box, QPoint globalPosition);
    // An arrow key chose this box.
    void BoxChosen(boegen::review::BoxId box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The page's A4 area inside the widget, aspect kept.
    QRectF PageArea() const;
    std::optional<BoxId> BoxAt(const QPointF& point) const;

    QImage image_;
    std::vector<PlacedBox> boxes_;
    QString note_;
    std::optional<BoxId> selected_;
};

} // namespace boegen::review
