// Work modes, hint panels, debug mode, placeholders and the Enter key.

#include "window_fixture.h"

#include <QApplication>

namespace wahlfix {
namespace {

TEST_F(WindowTest, ModesSwitchPanelsAndTheHintsAreReachedOnlyFromTheDesignPanel)
{
    Click(ui.Button1);
    EXPECT_TRUE(ui.GroupBox5->isVisible());
    EXPECT_FALSE(ui.GroupBox1->isVisible());
    Click(ui.Button2);
    EXPECT_TRUE(ui.GroupBox1->isVisible());
    EXPECT_FALSE(ui.GroupBox5->isVisible());

    Click(ui.Button1);
    Click(ui.Rb2);
    EXPECT_TRUE(ui.GroupBox2->isVisible());
    EXPECT_FALSE(ui.GroupBox1->isVisible() || ui.GroupBox5->isVisible());
    Click(ui.Rb1);
    EXPECT_TRUE(ui.GroupBox1->isVisible());
    EXPECT_FALSE(ui.GroupBox2->isVisible() || ui.GroupBox5->isVisible());

    Click(ui.BtHinweise);
    EXPECT_TRUE(ui.GroupBox7->isVisible());
    EXPECT_FALSE(ui.GroupBox6->isVisible());
    Click(ui.BtCloseHinweise);
    EXPECT_TRUE(ui.GroupBox6->isVisible());
    EXPECT_FALSE(ui.GroupBox7->isVisible());
}

TEST_F(WindowTest, EachModeAppliesItsOwnDebugCheckBox)
{
    Click(ui.CheckBox1);
    EXPECT_TRUE(form.Design().DebugMode);
    EXPECT_EQ(ui.EdDebug->text(), "");
    Create("1", "1", "60");
    EXPECT_NE(form.windowTitle(), "Wahlfix"); // the Newton search wrote its trace

    Click(ui.Rb2); // CheckBox2 is unticked
    EXPECT_FALSE(form.Design().DebugMode);
    EXPECT_EQ(ui.EdDebug->text(), "Debug-Modus deaktiviert");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");

    Click(ui.CheckBox2);
    EXPECT_TRUE(form.Design().DebugMode);
    Click(ui.CheckBox2);
    EXPECT_FALSE(form.Design().DebugMode);

    Click(ui.Rb1); // CheckBox1 is still ticked
    EXPECT_TRUE(form.Design().DebugMode);
    EXPECT_EQ(ui.EdDebug->text(), "");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
}

TEST_F(WindowTest, TurningDebugOnClearsTheLineAndKeepsTheCaption)
{
    Click(ui.CheckBox1);
    Create("1", "1", "60");
    const QString caption = form.windowTitle();
    EXPECT_FALSE(ui.EdDebug->text().isEmpty());
    ui.CheckBox1->setChecked(false);
    ui.CheckBox1->setChecked(true); // a change by the program runs the handler too
    EXPECT_EQ(ui.EdDebug->text(), "");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
    EXPECT_NE(caption, "Wahlfix");
}

TEST_F(WindowTest, ClickIntoAParameterFieldClearsOnlyItsExactPlaceholder)
{
    Click(ui.Eda);
    EXPECT_EQ(ui.Eda->text(), "");
    Click(ui.Edb);
    Click(ui.Edt);
    EXPECT_EQ(ui.Edb->text(), "");
    EXPECT_EQ(ui.Edt->text(), "");

    for (const QString text : {"A", "a ", "a1", "b"}) {
        ui.Eda->setText(text);
        Click(ui.Eda);
        EXPECT_EQ(ui.Eda->text(), text);
    }

    ui.Edb->setText("b");
    ui.Eda->setFocus();
    QTest::keyClick(ui.Eda, Qt::Key_Tab); // keyboard focus is no click
    EXPECT_EQ(QApplication::focusWidget(), ui.Edb);
    EXPECT_EQ(ui.Edb->text(), "b");
}

TEST_F(WindowTest, TheLastEditedFieldDecidesTheDefaultButton)
{
    Click(ui.Rb2);
    Type(ui.Edx, "4");
    EXPECT_TRUE(ui.BtCheck->isDefault());
    EXPECT_FALSE(ui.BtCalc->isDefault());
    Click(ui.Rb1);
    Click(ui.Eda); // emptying the placeholder is a change
    EXPECT_TRUE(ui.BtCalc->isDefault());
    EXPECT_FALSE(ui.BtCheck->isDefault());
    EXPECT_FALSE(ui.BtpFrage->isDefault());
}

TEST_F(WindowTest, EnterPressesTheDefaultButtonOfTheVisiblePanel)
{
    Type(ui.Eda, "1");
    Type(ui.Edb, "1");
    Type(ui.Edt, "60");
    QTest::keyClick(ui.Edt, Qt::Key_Return);
    EXPECT_EQ(ui.Lx->text(), "13");

    Click(ui.Rb2);
    Type(ui.Edx, "10");
    Type(ui.Edz, "4");
    QTest::keyClick(ui.Edz, Qt::Key_Return);
    EXPECT_EQ(ui.Lq->text(), "sehr gut");

    // After typing into "Berechnen!"'s field and switching the tools off,
    // the only default button is disabled: Enter presses nothing.
    Type(ui.EdpFrage, "3");
    EXPECT_TRUE(ui.BtpFrage->isDefault());
    Click(ui.RbMAw);
    EXPECT_FALSE(ToolsOn());
    {
        ModalBoxAnswerer answerer;
        QTest::keyClick(ui.Edz, Qt::Key_Return);
        EXPECT_TRUE(answerer.Boxes().empty());
    }
    EXPECT_FALSE(ToolsOn());
    EXPECT_EQ(ui.LAw2->text(), "[ eine ]");
}

TEST_F(WindowTest, SwitchingTheToolsWithTextInTheirFieldMakesBerechnenTheDefault)
{
    Check("10", "4");
    Type(ui.EdpFrage, "2");
    Type(ui.Edx, "10"); // BtCheck becomes the default again
    EXPECT_TRUE(ui.BtCheck->isDefault());
    Click(ui.Rb1AW); // already selected: nothing happens
    EXPECT_TRUE(ToolsOn());
    Click(ui.RbMAw); // the tools go off and their field is cleared
    EXPECT_TRUE(ui.BtpFrage->isDefault());
    EXPECT_FALSE(ui.BtCheck->isDefault());
}

TEST_F(WindowTest, ChangingTheAnswerModeKeepsTheLastCheckVisible)
{
    Check("10", "4");
    EXPECT_TRUE(ToolsOn());
    Click(ui.RbMAw);
    EXPECT_FALSE(ToolsOn());
    EXPECT_EQ(ui.LAw2->text(), "[ eine ]");
    EXPECT_EQ(ui.Lp2->text(), "9,54E-7");
    EXPECT_EQ(ui.Lq->text(), "sehr gut");
}

} // namespace
} // namespace wahlfix
