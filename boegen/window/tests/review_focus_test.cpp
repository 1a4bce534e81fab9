// The evaluation changes nothing by itself: scrolling over a choice leaves
// it as it is unless it has the focus; the view starts with the focus in the
// list of sheets and its keys work wherever the focus is, except in a text
// field.

#include "evaluation_fixture.h"

#include "review/review_view.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

namespace boegen::window::testing {
namespace {

// One notch of the mouse wheel towards the user over the control.
void WheelDown(QWidget* control)
{
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

class ReviewFocusTest : public EvaluationTest {
protected:
    void SetUp() override
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        OpenClass();
        ShowPage("Auswertung");
        view = window->Review();
    }

    review::ReviewView* view = nullptr;
};

TEST_F(ReviewFocusTest, TheWheelChangesAChoiceOnlyWhenItHasTheFocus)
{
    auto* penalty = Control<QComboBox>("Minuspunkte");
    ASSERT_TRUE(penalty->isEnabled());
    const QString shown = penalty->currentText();
    const QString points = Cell(view, 2, review::ReviewView::PointsColumn);

    WheelDown(penalty);
    EXPECT_EQ(penalty->currentText(), shown);
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), points) << "the class is not regraded";

    penalty->setFocus(Qt::MouseFocusReason);
    WheelDown(penalty);
    EXPECT_NE(penalty->currentText(), shown) << "a chosen field follows the wheel";
    EXPECT_NE(Cell(view, 2, review::ReviewView::PointsColumn), points);
}

TEST_F(ReviewFocusTest, TheKeysWorkWhereverTheFocusIsExceptInATextField)
{
    EXPECT_EQ(QApplication::focusWidget(), view->StudentTable()) << "the view starts in the list of sheets";

    // From the window's own tabs: N goes to the doubtful box.
    QTabBar* windowTabs = window->Pages()->tabBar();
    windowTabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(windowTabs, Qt::Key_N);
    ASSERT_TRUE(view->SelectedBox().has_value());
    EXPECT_EQ(*view->SelectedBox(), (review::BoxPosition{3, 1, {1, 0, -1}}));

    // In a text field a letter is typed, nothing else.
    auto* penalty = Control<QComboBox>("Minuspunkte");
    QLineEdit* penaltyText = penalty->lineEdit();
    ASSERT_NE(penaltyText, nullptr);
    penaltyText->setFocus(Qt::MouseFocusReason);
    penaltyText->end(false);
    QTest::keyClick(penaltyText, Qt::Key_A);
    EXPECT_TRUE(penaltyText->text().endsWith(u'a')) << penaltyText->text().toStdString();
    EXPECT_EQ(Cell(view, 3, review::ReviewView::PointsColumn), "0") << "the box was not marked";
    QTest::keyClick(penaltyText, Qt::Key_Backspace);

    // From the list: A marks the chosen box, the right answer.
    view->StudentTable()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(view->StudentTable(), Qt::Key_A);
    EXPECT_EQ(Cell(view, 3, review::ReviewView::PointsColumn), "1");

    // Not while another page is in front.
    ShowPage("Test");
    const auto before = view->SelectedBox();
    QTest::keyClick(windowTabs, Qt::Key_N);
    EXPECT_EQ(view->SelectedBox(), before);
}

} // namespace
} // namespace boegen::window::testing
