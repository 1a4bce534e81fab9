// The evaluation changes nothing by itself: scrolling over a choice leaves
// it as it is unless it has the focus; the view starts with the focus in the
// list of sheets and its keys work wherever the focus is, except in a text
// field.

#include "evaluation_fixture.h"

#include "exam_document.h"

#include "review/review_view.h"
#include "store/exam_file.h"
#include "testing/read_pages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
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

using ReviewFocusTest = ReviewInFrontTest;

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

// Issue: after the second scans were decided, the focus sat in
// "Minuspunkte", N typed into it and Pfeil-runter set minus points for the
// whole class behind the teacher's back, with no way back.
TEST_F(ReviewFocusTest, KeysNeverRegradeTheClassBehindTheTeachersBackAndAScoringChangeIsUndone)
{
    auto* penalty = Control<QComboBox>("Minuspunkte");
    QTableWidget* list = view->StudentTable();
    const QString points = Cell(view, 2, review::ReviewView::PointsColumn);
    list->setFocus(Qt::MouseFocusReason);

    // A second scan of copy 1 with other marks; its dialog is decided later.
    store::ExamFile& file = window->Document()->File();
    const model::ExamDefinition definition = window->Document()->Definition();
    ASSERT_EQ(file.StorePage(ReadPageOf(definition, 1, {".x.", ".x.", "..x", "x.."}), false),
              store::PageOutcome::Conflict);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // While it is open the window reloads, and the focus may move on in the window.
        penalty->lineEdit()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Action("ActZweiteScans")->trigger();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == list; }, 2000))
        << "back in the list of sheets, not in "
        << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "nothing");
    // The test platform does not give the window back its activation by itself.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_N);
    ASSERT_TRUE(view->SelectedBox().has_value()) << "N reached the review";
    EXPECT_EQ(view->SelectedBox()->copy, 3);
    EXPECT_EQ(penalty->currentText(), "0");

    // Reached by Tab, the choices take no arrow key and no wheel.
    penalty->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(penalty->lineEdit(), Qt::Key_Down);
    WheelDown(penalty);
    auto* severalRight = Control<QComboBox>("Wertung");
    severalRight->setEnabled(true); // as in a test with several right answers
    severalRight->setFocus(Qt::TabFocusReason);
    QTest::keyClick(severalRight, Qt::Key_Down);
    EXPECT_EQ(severalRight->currentIndex(), 0);
    severalRight->setEnabled(false);
    EXPECT_EQ(penalty->currentText(), "0");
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), points) << "the class is not regraded";
    EXPECT_FALSE(file.HasStoredScoring());

    // Clicked into, the arrow key chooses: stored, and one step of Rückgängig.
    QTest::mouseClick(penalty->lineEdit(), Qt::LeftButton);
    QTest::keyClick(penalty->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(penalty->currentText(), "1/4");
    EXPECT_EQ(file.Scoring().wrongAnswerPenalty, (grading::PenaltyFraction{1, 4}));
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), "1,5");
    QAction* undo = Action("ActRueckgaengig");
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().contains("Bewertung")) << undo->text().toStdString();
    list->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(file.Scoring().wrongAnswerPenalty, (grading::PenaltyFraction{0, 1}));
    EXPECT_EQ(penalty->currentText(), "0");
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), points);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(penalty->currentText(), "1/4");

    // Typed: counted on Enter, not letter by letter.
    QTest::mouseClick(penalty->lineEdit(), Qt::LeftButton);
    penalty->lineEdit()->selectAll();
    QTest::keyClicks(penalty->lineEdit(), "1/3");
    EXPECT_EQ(file.Scoring().wrongAnswerPenalty, (grading::PenaltyFraction{1, 4})) << "nothing while typing";
    QTest::keyClick(penalty->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(file.Scoring().wrongAnswerPenalty, (grading::PenaltyFraction{1, 3}));
}

} // namespace
} // namespace boegen::window::testing
