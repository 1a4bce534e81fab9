// Finding the box on a zoomed page: N scrolls the doubtful box into view,
// Ctrl + wheel zooms about the pointer, and with the focus on the page the
// arrow keys walk from box to box.

#include "evaluation_fixture.h"

#include "review/page_view.h"
#include "review/page_zoom.h"
#include "review/review_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace boegen::window::testing {
namespace {

class PageNavigationTest : public ReviewInFrontTest {
protected:
    void SetUp() override
    {
        ReviewInFrontTest::SetUp();
        zoom = view->Zoom();
        page = view->Page();
    }

    // The box's rect in the visible part of the scroll area.
    QRectF InViewport(const review::BoxId& box) const
    {
        const QRectF rect = page->WidgetRectOf(box);
        return rect.translated(page->mapTo(zoom->viewport(), QPoint(0, 0)));
    }

    bool Visible(const review::BoxId& box) const { return QRectF(zoom->viewport()->rect()).contains(InViewport(box)); }

    void CtrlWheel(QPoint atInViewport, int notches)
    {
        const QPointF local = page->mapFrom(zoom->viewport(), atInViewport);
        QWheelEvent event(local, page->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &event);
        QApplication::processEvents();
    }

    review::PageZoom* zoom = nullptr;
    review::PageView* page = nullptr;
};

TEST_F(PageNavigationTest, TheChosenBoxComesIntoViewAndZoomKeepsThePointUnderTheMouse)
{
    view->ShowCopy(3);
    view->StudentTable()->setFocus(Qt::MouseFocusReason);
    // Zoomed in by the keys and scrolled to the bottom right, far from question 1.
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(view->StudentTable(), Qt::Key_Plus, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(zoom->PageWidth().has_value());
    zoom->verticalScrollBar()->setValue(zoom->verticalScrollBar()->maximum());
    zoom->horizontalScrollBar()->setValue(zoom->horizontalScrollBar()->maximum());
    const review::BoxId doubtful{1, 0, -1};
    ASSERT_FALSE(Visible(doubtful));

    QTest::keyClick(view->StudentTable(), Qt::Key_N);
    ASSERT_TRUE(view->SelectedBox().has_value());
    EXPECT_EQ(view->SelectedBox()->box, doubtful);
    EXPECT_TRUE(Visible(doubtful)) << "N scrolled the page to the box";

    // Ctrl + wheel over question 3's C: it stays under the mouse.
    const review::BoxId target{3, 2, -1};
    const QPoint mouse = InViewport(target).center().toPoint();
    const int widthBefore = page->width();
    CtrlWheel(mouse, 1);
    EXPECT_GT(page->width(), widthBefore);
    EXPECT_TRUE(InViewport(target).adjusted(-2, -2, 2, 2).contains(mouse))
        << "box now at " << InViewport(target).center().x() << "," << InViewport(target).center().y() << ", mouse at "
        << mouse.x() << "," << mouse.y();
    CtrlWheel(mouse, -1);
    EXPECT_TRUE(InViewport(target).adjusted(-2, -2, 2, 2).contains(mouse));

    // From the whole page, too: while the page is narrower than its area it
    // stays centred across, and the point keeps its height.
    QTest::keyClick(view->StudentTable(), Qt::Key_0, Qt::ControlModifier);
    QApplication::processEvents();
    const QPoint overWholePage = InViewport(target).center().toPoint();
    CtrlWheel(overWholePage, 1);
    EXPECT_NEAR(InViewport(target).center().y(), overWholePage.y(), 2.0);
    if (page->width() > zoom->viewport()->width()) {
        EXPECT_NEAR(InViewport(target).center().x(), overWholePage.x(), 2.0);
    }
}

TEST_F(PageNavigationTest, TheArrowKeysWalkThroughTheBoxesOfThePage)
{
    view->ShowCopy(2);
    page->setFocus(Qt::TabFocusReason);
    const QString points = Cell(view, 2, review::ReviewView::PointsColumn);
    // Nothing chosen: the first answer box.
    QTest::keyClick(page, Qt::Key_Right);
    ASSERT_TRUE(view->SelectedBox().has_value());
    const review::BoxId first = view->SelectedBox()->box;
    EXPECT_TRUE(first.IsAnswerBox() || first.idColumn >= 0);

    view->SelectBox({2, 1, {1, 0, -1}});
    page->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page, Qt::Key_Right);
    EXPECT_EQ(view->SelectedBox()->box, (review::BoxId{1, 1, -1}));
    QTest::keyClick(page, Qt::Key_Down);
    EXPECT_EQ(view->SelectedBox()->box, (review::BoxId{2, 1, -1}));
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Right);
    EXPECT_EQ(view->SelectedBox()->box, (review::BoxId{3, 2, -1}));
    QTest::keyClick(page, Qt::Key_Left);
    QTest::keyClick(page, Qt::Key_Up);
    EXPECT_EQ(view->SelectedBox()->box, (review::BoxId{2, 1, -1}));
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), points) << "walking decides nothing";

    // The chosen box then takes the decision keys: question 4's B marked besides A.
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Down);
    EXPECT_EQ(view->SelectedBox()->box, (review::BoxId{4, 1, -1}));
    QTest::keyClick(page, Qt::Key_L);
    QTest::keyClick(page, Qt::Key_Left);
    QTest::keyClick(page, Qt::Key_A);
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), "3");
}

} // namespace
} // namespace boegen::window::testing
