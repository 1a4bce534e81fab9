#include "page_zoom.h"

#include "page_view.h"

#include "sheet/sheet_geometry.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace boegen::review {

namespace {

constexpr double kZoomStep = 1.25;
// Largest zoom, as a multiple of the area's width: a box then fills a good part of it.
constexpr int kMostWidths = 6;
const QSize kWholePageMinimum(60, 85);

int HeightForWidth(int width)
{
    return static_cast<int>(std::lround(width * sheet::kPageHeightMm / sheet::kPageWidthMm));
}

} // namespace

PageZoom::PageZoom(PageView* page, QWidget* parent) : QScrollArea(parent), page_(page)
{
    setObjectName(QStringLiteral("SeitenbildRollen"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidget(page_);
    page_->setMinimumSize(kWholePageMinimum);
    page_->installEventFilter(this);
    viewport()->installEventFilter(this);
}

int PageZoom::WholePageWidth() const
{
    const QSize area = viewport()->size();
    return std::min(area.width(), static_cast<int>(area.height() * sheet::kPageWidthMm / sheet::kPageHeightMm));
}

int PageZoom::ShownPageWidth() const
{
    return pageWidth_ ? *pageWidth_ : WholePageWidth();
}

void PageZoom::ZoomIn()
{
    SetPageWidth(static_cast<int>(std::lround(ShownPageWidth() * kZoomStep)));
}

void PageZoom::ZoomOut()
{
    SetPageWidth(static_cast<int>(std::lround(ShownPageWidth() / kZoomStep)));
}

void PageZoom::FitPage()
{
    SetPageWidth(std::nullopt);
}

void PageZoom::FitWidth()
{
    // The page is taller than wide: the vertical scroll bar will be there.
    SetPageWidth(viewport()->width() - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width()));
}

void PageZoom::SetPageWidth(std::optional<int> width)
{
    if (width) {
        const int most = std::max(1, viewport()->width()) * kMostWidths;
        width = std::min(*width, most);
        // Smaller than the whole page: the whole page.
        if (*width <= WholePageWidth())
            width.reset();
    }
    pageWidth_ = width;
    if (pageWidth_)
        page_->setMinimumSize(*pageWidth_, HeightForWidth(*pageWidth_));
    else
        page_->setMinimumSize(kWholePageMinimum); // the page fits the area, however small
}

void PageZoom::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A zoomed page keeps its size; a whole page follows the area anyway.
    if (pageWidth_ && *pageWidth_ <= WholePageWidth())
        SetPageWidth(std::nullopt);
}

bool PageZoom::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == page_ || watched == viewport()) && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier) && wheel->angleDelta().y() != 0) {
            // The point under the mouse stays where it is.
            const QPoint position = wheel->position().toPoint();
            const QPointF before = watched == page_ ? QPointF(position) : QPointF(page_->mapFrom(viewport(), position));
            const QPointF at = watched == viewport() ? QPointF(position) : QPointF(page_->mapTo(viewport(), position));
            const double oldWidth = page_->width();
            if (wheel->angleDelta().y() > 0)
                ZoomIn();
            else
                ZoomOut();
            page_->resize(page_->minimumSize().expandedTo(viewport()->size()));
            const double scale = page_->width() / std::max(1.0, oldWidth);
            horizontalScrollBar()->setValue(static_cast<int>(before.x() * scale - at.x()));
            verticalScrollBar()->setValue(static_cast<int>(before.y() * scale - at.y()));
            wheel->accept();
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace boegen::review
