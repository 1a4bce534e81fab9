#pragma once
// The page view in a scroll area with its zoom: the whole page (as it
// starts), the page's width, or larger and smaller steps by Ctrl + wheel,
// Ctrl + plus and Ctrl + minus.

#include <QScrollArea>

#include <optional>

namespace boegen::review {

class PageView;

class PageZoom : public QScrollArea {
    Q_OBJECT

public:
    PageZoom(PageView* page, QWidget* parent = nullptr);

    void ZoomIn();
    void ZoomOut();
    void FitPage();
    void FitWidth();
    // Scrolls so that this rect of the page widget is in view, with a margin.
    void ShowRect(const QRectF& rect);
    // The width the page is drawn at, in pixels; none for the whole page.
    std::optional<int> PageWidth() const { return pageWidth_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetPageWidth(std::optional<int> width);
    // Zooms in or out keeping the point of the page under `at` (viewport
    // coordinates) where it is.
    void ZoomAbout(bool in, const QPoint& at);
    int WholePageWidth() const;
    int ShownPageWidth() const;

    PageView* page_;
    std::optional<int> pageWidth_;
};

} // namespace boegen::review
