// Work modes, hint panels, debug mode, placeholders and the Enter key.

#include "window_fixture.h"

#include <QApplication>

namespace wahlfix {
namespace {

// The steps form one path, each starting from the panels the last one left. Choosing Rb2 while
// GroupBox5 is open has to hide that panel too, and the way back through Rb1 leads to GroupBox1,
// not to the hints.
TEST_F(WindowTest, ModesSwitchPanelsAndTheHintsAreReachedOnlyFromTheDesignPanel)
{
    struct Step {
        QWidget* clicked;
        QWidget* shown;
        std::vector<QWidget*> hidden;
    };
    const Step steps[] = {
        {ctl.Button1, ctl.GroupBox5, {ctl.GroupBox1}},
        {ctl.Button2, ctl.GroupBox1, {ctl.GroupBox5}},
        {ctl.Button1, ctl.GroupBox5, {ctl.GroupBox1}},
        {ctl.Rb2, ctl.GroupBox2, {ctl.GroupBox1, ctl.GroupBox5}},
        {ctl.Rb1, ctl.GroupBox1, {ctl.GroupBox2, ctl.GroupBox5}},
        {ctl.BtHinweise, ctl.GroupBox7, {ctl.GroupBox6}},
        {ctl.BtCloseHinweise, ctl.GroupBox6, {ctl.GroupBox7}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clicked->objectName().toStdString());
        Click(step.clicked);
        EXPECT_TRUE(step.shown->isVisible());
        for (const QWidget* panel : step.hidden)
            EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();
    }
}

// The debug state is taken from the box of the mode being entered, so a tick in one mode has no
// effect in the other and is still there on return. Entering a mode also resets the caption, and
// the line is either emptied or says that debug mode is off.
TEST_F(WindowTest, EachModeAppliesItsOwnDebugCheckBox)
{
    Click(ctl.CheckBox1);
    EXPECT_EQ(ctl.EdDebug->text(), "");
    Create("1", "1", "60");
    EXPECT_NE(form.windowTitle(), "Wahlfix"); // the Newton search wrote its trace

    Click(ctl.Rb2); // CheckBox2 is unticked
    EXPECT_EQ(ctl.EdDebug->text(), "Debug-Modus deaktiviert");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
    EXPECT_FALSE(DebugModeSeen());

    Click(ctl.CheckBox2);
    EXPECT_TRUE(DebugModeSeen());
    Click(ctl.CheckBox2);
    EXPECT_FALSE(DebugModeSeen());

    Click(ctl.Rb1); // CheckBox1 is still ticked
    EXPECT_EQ(ctl.EdDebug->text(), "");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
    Create("1", "1", "60");
    EXPECT_TRUE(ctl.EdDebug->text().startsWith("x=")); // the trace of the search
}

TEST_F(WindowTest, TurningDebugOnClearsTheLineAndKeepsTheCaption)
{
    Click(ctl.CheckBox1);
    Create("1", "1", "60");
    // Taken before the box is unticked, to prove that the search had changed the title and that
    // the comparison with "Wahlfix" afterwards means something.
    const QString caption = form.windowTitle();
    EXPECT_FALSE(ctl.EdDebug->text().isEmpty());
    ctl.CheckBox1->setChecked(false);
    ctl.CheckBox1->setChecked(true); // a change by the program runs the handler too
    EXPECT_EQ(ctl.EdDebug->text(), "");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
    EXPECT_NE(caption, "Wahlfix");
}

// The text must equal the field's own letter. Another case, an added blank or digit, or the letter
// of another field counts as the user's input and survives the click.
TEST_F(WindowTest, ClickIntoAParameterFieldClearsOnlyItsExactPlaceholder)
{
    Click(ctl.Eda);
    EXPECT_EQ(ctl.Eda->text(), "");
    Click(ctl.Edb);
    Click(ctl.Edt);
    EXPECT_EQ(ctl.Edb->text(), "");
    EXPECT_EQ(ctl.Edt->text(), "");

    for (const QString text : {"A", "a ", "a1", "b"}) {
        ctl.Eda->setText(text);
        Click(ctl.Eda);
        EXPECT_EQ(ctl.Eda->text(), text);
    }

    ctl.Edb->setText("b");
    ctl.Eda->setFocus();
    // Tab moves the focus from Eda to Edb, which shows that the clearing hangs on the mouse click
    // and not on receiving focus.
    QTest::keyClick(ctl.Eda, Qt::Key_Tab); // keyboard focus is no click
    EXPECT_EQ(QApplication::focusWidget(), ctl.Edb);
    EXPECT_EQ(ctl.Edb->text(), "b");
}

// Each change of text makes the button belonging to that field the default and takes the role from
// the others; changing the mode alone is not what decides it.
TEST_F(WindowTest, TheLastEditedFieldDecidesTheDefaultButton)
{
    Click(ctl.Rb2);
    Type(ctl.Edx, "4");
    EXPECT_TRUE(ctl.BtCheck->isDefault());
    EXPECT_FALSE(ctl.BtCalc->isDefault());
    Click(ctl.Rb1);
    Click(ctl.Eda); // emptying the placeholder is a change
    EXPECT_TRUE(ctl.BtCalc->isDefault());
    EXPECT_FALSE(ctl.BtCheck->isDefault());
    EXPECT_FALSE(ctl.BtpFrage->isDefault());
}

TEST_F(WindowTest, EnterPressesTheDefaultButtonOfTheVisiblePanel)
{
    Type(ctl.Eda, "1");
    Type(ctl.Edb, "1");
    Type(ctl.Edt, "60");
    // The focus is in a text field, so Return reaches the default button, which typing the
    // parameters has made BtCalc.
    QTest::keyClick(ctl.Edt, Qt::Key_Return);
    EXPECT_EQ(ctl.Lx->text(), "13");

    Click(ctl.Rb2);
    Type(ctl.Edx, "10");
    Type(ctl.Edz, "4");
    QTest::keyClick(ctl.Edz, Qt::Key_Return);
    EXPECT_EQ(ctl.Lq->text(), "sehr gut");

    // After typing into "Berechnen!"'s field and switching the tools off,
    // the only default button is disabled: Enter presses nothing.
    Type(ctl.EdpFrage, "3");
    EXPECT_TRUE(ctl.BtpFrage->isDefault());
    Click(ctl.RbMAw);
    EXPECT_FALSE(ToolsOn());
    {
        // Answers and records a box should one open after all; without it an unexpected modal box
        // would hold up the test.
        ModalBoxAnswerer answerer;
        QTest::keyClick(ctl.Edz, Qt::Key_Return);
        EXPECT_TRUE(answerer.Boxes().empty());
    }
    EXPECT_FALSE(ToolsOn());
    // A check run now would have written "[ mehrere ]", so the old text shows that BtCheck was not
    // pressed.
    EXPECT_EQ(ctl.LAw2->text(), "[ eine ]");
}

// The field has to hold text for this. Clearing it is a change of text and moves the default
// button, whereas emptying an empty field would change nothing.
TEST_F(WindowTest, SwitchingTheToolsWithTextInTheirFieldMakesBerechnenTheDefault)
{
    Check("10", "4");
    Type(ctl.EdpFrage, "2");
    Type(ctl.Edx, "10"); // BtCheck becomes the default again
    EXPECT_TRUE(ctl.BtCheck->isDefault());
    Click(ctl.Rb1AW); // already selected: nothing happens
    EXPECT_TRUE(ToolsOn());
    Click(ctl.RbMAw); // the tools go off and their field is cleared
    EXPECT_TRUE(ctl.BtpFrage->isDefault());
    EXPECT_FALSE(ctl.BtCheck->isDefault());
}

// The labels describe the test that was checked, not the mode now selected, so they stay until the
// next check.
TEST_F(WindowTest, ChangingTheAnswerModeKeepsTheLastCheckVisible)
{
    Check("10", "4");
    EXPECT_TRUE(ToolsOn());
    Click(ctl.RbMAw);
    EXPECT_FALSE(ToolsOn());
    EXPECT_EQ(ctl.LAw2->text(), "[ eine ]");
    EXPECT_EQ(ctl.Lp2->text(), "9,54E-7");
    EXPECT_EQ(ctl.Lq->text(), "sehr gut");
}

} // namespace
} // namespace wahlfix
