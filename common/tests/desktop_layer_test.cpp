/*
 * Checks the desktop layer that wraps Qt: titles and box texts, guards around handlers and timer
 * ticks, click handlers of controls, the Enter key and clicks beside a caption. Each test builds
 * its own small window and drives it with program calls or QTest events, then compares counters,
 * signal spies or the boxes that were answered. Handlers that fail throw real faults, and the
 * expected outcome is an error box rather than an exception in the test. The program title is
 * shared state, so a test that compares a whole box sets the title first.
 */
#include "core/faults.h"
#include "desktop/controls.h"
#include "desktop/edit_click.h"
#include "desktop/enter_key_default_button.h"
#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"
#include "desktop/program_title.h"
#include "desktop/timer_guard.h"
#include "desktop/whole_bounds_click.h"
#include "files/file_error.h"
#include "testing/modal_box_answerer.h"
#include "testing/user_actions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace testing_support;

TEST(ProgramTitle, DerivedFromTheFileName)
{
    // The first letter keeps its case, the rest becomes lower case, and the name ends at the first
    // dot: HauptMenue.tar.gz gives Hauptmenue, while hauptmenue stays as it is.
    EXPECT_EQ(desktop::TitleFromFileName("C:/suite/WAHLFIX.EXE"), "Wahlfix");
    EXPECT_EQ(desktop::TitleFromFileName("/opt/bin/hauptmenue"), "hauptmenue");
    EXPECT_EQ(desktop::TitleFromFileName("HauptMenue.tar.gz"), "Hauptmenue");
    desktop::SetProgramTitle("Führerschein");
    EXPECT_EQ(desktop::ProgramTitle(), "Führerschein");
}

TEST(ErrorBox, AddsAFullStopAfterCharactersBeyondThePeriod)
{
    // The last character decides by its code. Letters lie beyond the period (46) and get a full
    // stop, but the exclamation mark (33), the apostrophe (39) and the period itself do not. An
    // empty text has no last character and stays empty.
    EXPECT_EQ(desktop::WithFullStop("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(desktop::WithFullStop("'abc' is not a valid integer value"), "'abc' is not a valid integer value.");
    EXPECT_EQ(desktop::WithFullStop("Schon da."), "Schon da.");
    EXPECT_EQ(desktop::WithFullStop("Ende!"), "Ende!");
    EXPECT_EQ(desktop::WithFullStop("Text '"), "Text '");
    EXPECT_EQ(desktop::WithFullStop(""), "");
}

TEST(HandlerGuard, AFailureEndsTheHandlerAndShowsTheErrorBox)
{
    desktop::SetProgramTitle("Probe");
    QWidget window;
    // Must be in place before the guarded handler fails, or the error box would wait for a user.
    ModalBoxAnswerer answerer;
    int reached = 0;
    desktop::RunGuarded(&window, [&] {
        ++reached;
        throw numeric::ArithmeticFault(numeric::FaultKind::Overflow);
        ++reached; // never runs
    });
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0], ErrorBox("Probe", "Floating point overflow."));

    // A plain message goes to the message window with its text unchanged: it ends in a letter, yet
    // gets no full stop.
    desktop::ShowMessage(&window, "Fehler: etwas");
    EXPECT_EQ(answerer.Boxes().back(), Message("Probe", "Fehler: etwas"));
}

TEST(HandlerGuard, AFileErrorShowsItsMessageLikeAnyFailure)
{
    desktop::SetProgramTitle("Probe");
    QWidget window;
    // The file error names no fault kind of the arithmetic, so this shows that the guard also
    // handles other failures and that the full stop is added after the closing word.
    const Boxes boxes = Answering(
        [&] { desktop::RunGuarded(&window, [] { throw common::FileError("Die Datei „Klasse 5ä.csv“ fehlt"); }); });
    EXPECT_EQ(boxes, Boxes{ErrorBox("Probe", "Die Datei „Klasse 5ä.csv“ fehlt.")});
}

TEST(TimerGuard, AFailingTickShowsOneBoxAtATime)
{
    QWidget window;
    QTimer timer;
    timer.setInterval(1);
    int ticks = 0;
    // Declared after the timer so that it is destroyed first. The guard hangs below the timer as
    // its child, and a parent destroyed earlier would try to delete this stack object.
    desktop::GuardedTick tick(&timer, &window, [&] {
        ++ticks;
        throw numeric::ArithmeticFault(numeric::FaultKind::DivisionByZero);
    });
    ModalBoxAnswerer answerer;
    timer.start();
    // An open box runs an event loop of its own, in which a 1 ms timer could fire again. Three
    // ticks give a second box enough chances to appear on top of the first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 10000)); // the timer stays enabled
    timer.stop();
    EXPECT_EQ(answerer.MostOpenAtOnce(), 1); // never a stack of boxes
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_EQ(answerer.Boxes()[0].text, "Floating point division by zero.");
}

TEST(Controls, SettingTheSameTextChangesNothing)
{
    QLineEdit edit("12345");
    edit.setCursorPosition(2);
    // One character is skipped and two are selected, so the selection is 23. A plain setText would
    // drop it and move the cursor even for an equal text, which would disturb a user in the middle
    // of editing.
    edit.setSelection(1, 2);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    desktop::SetTextIfChanged(&edit, "12345");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edit.selectionStart(), 1);
    EXPECT_EQ(edit.selectedText(), "23");
    desktop::SetTextIfChanged(&edit, "9");
    EXPECT_EQ(changes.count(), 1);
}

TEST(Controls, CheckBoxHandlerRunsOnEveryRealChange)
{
    QWidget window;
    auto* box = new QCheckBox(&window);
    int clicks = 0;
    // The handler follows the state, not the mouse: the first setChecked counts once, the repeated
    // one not at all, and the later mouse click unchecks the box and makes it two.
    desktop::OnCheckBoxClick(box, &window, [&] { ++clicks; });
    box->setChecked(true);  // by the program
    box->setChecked(true);  // same state: nothing
    box->setEnabled(false); // enabling runs nothing
    box->setEnabled(true);
    EXPECT_EQ(clicks, 1);
    window.show();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->isChecked());
}

TEST(Controls, RadioHandlerRunsOnlyWhenTheSelectionMovesToIt)
{
    QWidget window;
    auto* first = new QRadioButton("1", &window);
    auto* second = new QRadioButton("2", &window);
    // Selected before the handlers are attached, so this change is not counted.
    first->setChecked(true);
    int firstClicks = 0;
    int secondClicks = 0;
    desktop::OnRadioButtonClick(first, &window, [&] { ++firstClicks; });
    desktop::OnRadioButtonClick(second, &window, [&] { ++secondClicks; });
    window.show();
    QTest::mouseClick(first, Qt::LeftButton); // already selected
    EXPECT_EQ(firstClicks, 0);
    // This click changes both buttons, as the first one loses its mark. Its handler must stay
    // silent, since only the button that gains the selection counts.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
}

TEST(Controls, EditClickRunsOnMouseNotOnKeyboardFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new QLineEdit("a", &window);
    layout->addWidget(other);
    layout->addWidget(edit);
    int clicks = 0;
    desktop::OnEditClick(edit, &window, [&] { ++clicks; });
    window.show();
    other->setFocus();
    // Tab hands the focus on to the edit without any mouse event, which is the case that must not
    // count as a click.
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(EnterKey, PressesTheVisibleEnabledDefaultButton)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* hidden = new QPushButton("hidden", &window);
    auto* shown = new QPushButton("shown", &window);
    auto* plain = new QPushButton("plain", &window);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(hidden), static_cast<QWidget*>(shown),
                       static_cast<QWidget*>(plain)})
        layout->addWidget(w);
    // In a plain widget, unlike in a dialog, both buttons can keep the default flag. The hidden
    // one comes first, so a search that stopped at the first default button would press the wrong
    // one.
    hidden->setDefault(true);
    shown->setDefault(true);
    desktop::InstallEnterKeyDefaultButton(&window);
    window.show();
    hidden->hide();
    QSignalSpy hiddenClicks(hidden, &QPushButton::clicked);
    QSignalSpy shownClicks(shown, &QPushButton::clicked);
    QSignalSpy plainClicks(plain, &QPushButton::clicked);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(shownClicks.count(), 1);
    EXPECT_EQ(hiddenClicks.count(), 0);

    shown->setEnabled(false);
    // Key_Enter is the key of the number pad and Key_Return the main one; both have to lead to the
    // default button.
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(shownClicks.count(), 1); // a disabled default button reacts to nothing

    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_EQ(plainClicks.count(), 1); // a focused button is pressed itself
}

TEST(EnterKey, TypesALineBreakInAnEditableMemo)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new QPlainTextEdit("Zeile", &window);
    auto* readOnly = new QPlainTextEdit("fest", &window);
    auto* button = new QPushButton("OK", &window);
    layout->addWidget(memo);
    layout->addWidget(readOnly);
    layout->addWidget(button);
    readOnly->setReadOnly(true);
    button->setDefault(true);
    desktop::InstallEnterKeyDefaultButton(&window);
    window.show();
    QSignalSpy clicks(button, &QPushButton::clicked);

    memo->setFocus();
    // With the cursor at the end, the line break follows the word and gives Zeile plus a newline;
    // at the start it would come before it.
    memo->moveCursor(QTextCursor::End);
    PressEnter(memo);
    EXPECT_EQ(memo->toPlainText(), "Zeile\n");
    EXPECT_EQ(clicks.count(), 0);

    readOnly->setFocus();
    PressEnter(readOnly);
    EXPECT_EQ(readOnly->toPlainText(), "fest");
    EXPECT_EQ(clicks.count(), 1); // a memo that takes no input leaves Enter to the window
}

// Boxes wider than their caption, as in the layouts.
TEST(WholeBoundsClick, ABoxReactsToAClickRightOfItsCaption)
{
    QWidget window;
    auto* box = new QCheckBox("Ja", &window);
    auto* first = new QRadioButton("A", &window);
    auto* second = new QRadioButton("B", &window);
    box->setGeometry(0, 0, 200, 20);
    first->setGeometry(0, 30, 200, 20);
    second->setGeometry(0, 60, 200, 20);
    // Radio buttons with the same parent exclude each other, so the later click on the second one
    // must also clear this mark.
    first->setChecked(true);
    desktop::ClickAnywhereInBounds(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // In the control's own coordinates. All three are 200 by 20, so the same point lies inside
    // each of them.
    const QPoint blank(190, 10);
    // Guards the premise of the test: if the caption reached x = 190, Qt would react by itself and
    // the clicks below would prove nothing.
    ASSERT_GT(blank.x(), box->sizeHint().width());

    ClickAt(box, blank);
    EXPECT_TRUE(box->isChecked());
    // The second click has to undo the first. A click handled twice would toggle twice and leave
    // the box unchanged.
    ClickAt(box, blank);
    EXPECT_FALSE(box->isChecked());
    ClickAt(second, blank);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());

    // Pressed inside, released outside: no click, as on the mark itself.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, blank);
    // The box is 200 wide, so x = 260 lies outside it.
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(260, 10));
    EXPECT_FALSE(box->isChecked());
}

TEST(UserActions, TypeReplacesTheTextAndTickRunsThroughTheGuard)
{
    desktop::SetProgramTitle("Probe");
    QWidget window;
    auto* edit = new QLineEdit("alt", &window);
    edit->setObjectName("Feld");
    auto* timer = new QTimer(&window);
    timer->setObjectName("Timer1");
    int ticks = 0;
    // No variable keeps the guard, because Tick finds it as a child of the timer, which in turn
    // belongs to the window.
    new desktop::GuardedTick(timer, &window, [&] {
        ++ticks;
        throw numeric::ArithmeticFault(numeric::FaultKind::Overflow);
    });
    window.show();

    Type(Control<QLineEdit>(&window, "Feld"), "neu 1,5");
    EXPECT_EQ(edit->text(), "neu 1,5");
    // The timer was never started, so the single box can only come from the tick by hand.
    EXPECT_EQ(Answering([&] { Tick(&window, "Timer1"); }), Boxes{ErrorBox("Probe", "Floating point overflow.")});
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer->isActive()); // a tick by hand does not start the timer
    EXPECT_THROW(Control<QLineEdit>(&window, "Fehlt"), std::logic_error);
}
