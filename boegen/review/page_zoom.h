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
    // The width the page is drawn at, in pixels; none for the whole page.
    std::optional<int> PageWidth() const { return pageWidth_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetPageWidth(std::optional<int> width);
    int WholePageWidth() const;
    int ShownPageWidth() const;

    PageView* page_;
    std::optional<int> pageWidth_;
};

} // namespace boegen::review
