// The window as it starts, its tab order, its two views and its captions.

#include "calculator_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace fuehrerschein {
namespace {

using StartState = CalculatorWindow;

TEST_F(StartState, AreaViewShownInputsReadyTimerRunning)
{
    EXPECT_EQ(Window().windowTitle(), kTitle);
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(Window().minimumSize(), QSize(843, 369));
    EXPECT_EQ(Window().maximumSize(), QSize(843, 369));
    EXPECT_FALSE(Window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Window().windowFlags() & Qt::WindowMinimizeButtonHint);

    EXPECT_TRUE(Find<QGroupBox>("GroupBox3")->isVisible());
    for (const char* hint : {"Label4", "Label5", "Label6", "Label7"})
        EXPECT_FALSE(Find<QLabel>(hint)->isVisible()) << hint;
    EXPECT_FALSE(Find<QPlainTextEdit>("Memo1")->isVisible());
    EXPECT_FALSE(Find<QPlainTextEdit>("Memo2")->isVisible());

    for (int area = 1; area <= 8; ++area) {
        EXPECT_FALSE(Area(area)->isChecked()) << area;
        // The six areas can be chosen at once; boxes 7 and 8 start disabled, since no area is
        // ticked yet.
        EXPECT_EQ(Area(area)->isEnabled(), area <= 6) << area;
    }
    EXPECT_EQ(Text("EdPz"), "1");
    for (const char* name : {"EdPn", "Edk", "Edn", "EdK1", "EdK2", "EdK3", "Edk4", "EdK5", "EdK6", "EdErgebnis"})
        EXPECT_EQ(Text(name), "") << name;
    for (const char* name : kControlFields)
        EXPECT_TRUE(Edit(name)->isReadOnly()) << name;
    EXPECT_EQ(QApplication::focusWidget(), Edit("EdPz"));
    EXPECT_TRUE(Button("BtCalc")->isDefault());

    // The fixture's saved value is needed here, because SetUp has already stopped the timer.
    EXPECT_TRUE(timerRunningAtStart_);
    EXPECT_EQ(timer_->interval(), 1);
}

TEST_F(StartState, MemosHoldTheirLines)
{
    // The blanks before the line breaks belong to the text and are compared too.
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(),
              "Prüfung bestehen: Die Anzahl der \nerforderlichen richtigen Antworten wird \n"
              "automatisch berechnet und eingetragen");
    EXPECT_EQ(Find<QPlainTextEdit>("Memo2")->toPlainText(),
              "Auto-n: Die Gesamtanzahl der Fragen \naus allen Bereichen wird automatisch \n"
              "berechnet und eingetragen");
}

// Every caption fits its control in both views.
TEST_F(StartState, NoCaptionIsCutOff)
{
    // findChildren goes through all levels and returns hidden widgets as well, so one pass covers
    // both views without switching.
    for (QLabel* label : Window().findChildren<QLabel*>())
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
    for (QAbstractButton* button : Window().findChildren<QAbstractButton*>())
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
    // The minimum size hint of a group box takes its title into account, which the width must be
    // able to hold.
    for (QGroupBox* group : Window().findChildren<QGroupBox*>())
        EXPECT_LE(group->minimumSizeHint().width(), group->width()) << group->objectName().toStdString();
    for (QPlainTextEdit* memo : Window().findChildren<QPlainTextEdit*>()) {
        const QFontMetrics metrics(memo->font());
        // The document keeps this margin on each side, so it is taken off twice in both
        // directions.
        const auto margin = static_cast<int>(memo->document()->documentMargin());
        const QStringList lines = memo->toPlainText().split('\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), memo->viewport()->width() - 2 * margin) << line.toStdString();
        // Counts one row for each line break. That is right only because the width check above
        // rules out wrapped lines.
        EXPECT_LE(lines.size() * metrics.lineSpacing() + 2 * margin, memo->viewport()->height())
            << memo->objectName().toStdString();
    }
}

// Gives the names of the controls reached by each Tab, without the start itself. Each key goes to
// the control that holds the focus at that moment, so the walk follows the real order; some
// control must have the focus after every step.
QStringList TabWalk(QWidget* start, int steps)
{
    QStringList names;
    QWidget* current = start;
    current->setFocus();
    for (int step = 0; step < steps; ++step) {
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
        names << current->objectName();
    }
    return names;
}

TEST_F(StartState, TabGoesThroughInputsButtonsAndTheVisibleView)
{
    // Thirteen steps lead once round and back to the start. The read-only fields are not stops,
    // and neither are the boxes 7 and 8 while they are disabled.
    EXPECT_EQ(TabWalk(Edit("EdPz"), 13),
              QStringList({"EdPn", "Edk", "Edn", "BtCalc", "Button1", "Button2", "CheckBox1", "CheckBox2", "CheckBox3",
                           "CheckBox4", "CheckBox5", "CheckBox6", "EdPz"}));

    // The click alone does not enable the option; that happens in the timer's handler, and the
    // timer is stopped, so one tick is given by hand.
    Click(Area(3));
    Tick(); // "Auto-n" becomes enabled
    // Box 8 now comes after box 6, while box 7 is still disabled and is passed over.
    EXPECT_EQ(TabWalk(Button("Button2"), 9),
              QStringList({"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox8",
                           "EdPz", "EdPn"}));

    Click(Button("Button1"));
    // With the other view shown, the area boxes are hidden and drop out of the walk. Going from
    // Memo1 to Memo2 also shows that Tab moves on from a memo instead of being typed into it.
    EXPECT_EQ(TabWalk(Button("Button2"), 3), QStringList({"Memo1", "Memo2", "EdPz"}));
}

TEST_F(StartState, ViewsSwitchAndKeepTicksAndTimer)
{
    Click(Area(3));
    Click(Button("Button1"));
    EXPECT_FALSE(Find<QGroupBox>("GroupBox3")->isVisible());
    for (const char* hint : {"Label4", "Label5", "Label6"})
        EXPECT_TRUE(Find<QLabel>(hint)->isVisible()) << hint;
    EXPECT_TRUE(Find<QPlainTextEdit>("Memo1")->isVisible());
    EXPECT_TRUE(Find<QPlainTextEdit>("Memo2")->isVisible());
    Click(Button("Button1")); // already shown: nothing changes
    EXPECT_TRUE(Find<QPlainTextEdit>("Memo2")->isVisible());

    // The area was ticked before the view changed, and no tick has run since, so the value below
    // can only be worked out while the panel is hidden.
    Tick();
    EXPECT_EQ(Text("EdPz"), "0,200442967884828"); // the panel works while hidden

    Click(Button("Button2"));
    EXPECT_TRUE(Find<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_FALSE(Find<QPlainTextEdit>("Memo1")->isVisible());
    EXPECT_FALSE(Find<QLabel>("Label4")->isVisible());
    EXPECT_TRUE(Area(3)->isChecked());
}

TEST_F(StartState, EnterInAnInputFieldCalculates)
{
    // With i = 0 all terms are added: 0,5 + 0,5 = 1.
    EnterInputs("1", "2", "0", "1");
    for (const char* field : {"EdPz", "EdPn", "Edk", "Edn"}) {
        // Emptied each time, or the result of the field before would let the next one pass without
        // calculating.
        Edit("EdErgebnis")->setText("");
        testing_support::PressEnter(Edit(field));
        EXPECT_EQ(Text("EdErgebnis"), "1") << field;
    }
}

// The hint memos accept returns: Enter types a line break there instead of
// calculating.
TEST_F(StartState, EnterInAMemoTypesALineBreak)
{
    EnterInputs("1", "2", "0", "1");
    Click(Button("Button1"));
    for (const char* name : {"Memo1", "Memo2"}) {
        auto* memo = Find<QPlainTextEdit>(name);
        const QString before = memo->toPlainText();
        memo->setFocus();
        // Puts the cursor behind the last character, so that the typed break is simply the old
        // text plus "\n".
        memo->moveCursor(QTextCursor::End);
        testing_support::PressEnter(memo);
        EXPECT_EQ(memo->toPlainText(), before + "\n") << name;
        // Still empty, so the Enter did not also reach the default button, although valid inputs
        // were waiting.
        EXPECT_EQ(Text("EdErgebnis"), "") << name;
    }
}

TEST_F(StartState, RunningTimerFillsTheFields)
{
    Click(Area(5));
    timer_->start();
    // Waits with the event loop running, which the timer needs in order to fire, and returns as
    // soon as the text appears or after 1000 ms at the latest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text("EdPz") == "0,16017316017316"; }, 1000));
    // The panel enters p as a finished decimal, so the denominator beside it is 1.
    EXPECT_EQ(Text("EdPn"), "1");
}

} // namespace
} // namespace fuehrerschein
