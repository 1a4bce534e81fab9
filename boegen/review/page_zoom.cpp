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
    SetPageWidth(viewport()->width()
                 - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width()));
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

void PageZoom::ZoomAbout(bool in, const QPoint& at)
{
    // The point under the mouse, in millimetres of the page: the page sits
    // centred in its widget, so widget pixels do not scale with the zoom.
    const QPointF mm = page_->MmAt(page_->mapFrom(viewport(), at));
    if (in)
        ZoomIn();
    else
        ZoomOut();
    // Laid out now, so that the scroll bars know their new ranges.
    page_->resize(page_->minimumSize().expandedTo(viewport()->size()));
    const QPointF now = page_->PointAtMm(mm);
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(now.x() - at.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(now.y() - at.y())));
}

void PageZoom::ShowRect(const QRectF& rect)
{
    if (rect.isEmpty())
        return;
    const QPointF centre = rect.center();
    // Margins of twice the box: the question's other boxes show beside it.
    ensureVisible(static_cast<int>(centre.x()), static_cast<int>(centre.y()), static_cast<int>(rect.width() * 2.5),
                  static_cast<int>(rect.height() * 2.5));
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
            const QPoint position = wheel->position().toPoint();
            const QPoint at = watched == viewport() ? position : page_->mapTo(viewport(), position);
            ZoomAbout(wheel->angleDelta().y() > 0, at);
            wheel->accept();
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace boegen::review
