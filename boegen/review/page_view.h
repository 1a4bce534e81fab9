#pragma once
// The stored straightened page with every box framed in the colour of its
// decision. A left click on a box asks to change it, a right click asks
// for the menu of decisions.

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void BoxClicked(boegen::review::BoxId box);
    void BoxMenuRequested(boegen::review::BoxId box, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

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
