#pragma once
// The designer window shown offscreen, with the ways a user drives it.

#include "window/main_window_controls.h"

#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"

#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace wahlfix {

using testing_support::ModalBoxAnswerer;
using testing_support::ShownBox;
using Boxes = std::vector<ShownBox>;

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        desktop::SetProgramTitle(desktop::TitleFromFileName("wahlfix"));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    static ShownBox Message(const QString& text) { return testing_support::Message("wahlfix", text); }
    static ShownBox Error(const QString& text) { return testing_support::ErrorBox("wahlfix", text); }

    // Replaces the field's text by keyboard, as a user does.
    static void Type(QLineEdit* edit, const QString& text)
    {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // Clicks the control and answers every box it opens; gives those boxes.
    static Boxes ClickAnswering(QWidget* control)
    {
        ModalBoxAnswerer answerer;
        Click(control);
        return answerer.TakeBoxes();
    }

    void ChooseAnswerMode(AnswerMode mode)
    {
        Click(mode == AnswerMode::OneRightAnswer ? static_cast<QWidget*>(ui.Rb1AW) : ui.RbMAw);
    }

    // "Erstellen!" with these parameters; gives the boxes shown.
    Boxes Create(const QString& a, const QString& b, const QString& t)
    {
        Type(ui.Eda, a);
        Type(ui.Edb, b);
        Type(ui.Edt, t);
        return ClickAnswering(ui.BtCalc);
    }

    // "Überprüfen!" of the test x, z; gives the boxes shown.
    Boxes Check(const QString& x, const QString& z)
    {
        if (!ui.Rb2->isChecked())
            Click(ui.Rb2);
        Type(ui.Edx, x);
        Type(ui.Edz, z);
        return ClickAnswering(ui.BtCheck);
    }

    void Tick() { form.Timer1Tick().Tick(); }

    bool ToolsOn() const
    {
        const bool on = ui.Edaktiv->text() == "Ja";
        EXPECT_EQ(form.Timer1->isActive(), on);
        EXPECT_EQ(ui.EdpFrage->isEnabled(), on);
        EXPECT_EQ(ui.BtpFrage->isEnabled(), on);
        EXPECT_EQ(ui.Edn6->isEnabled(), on);
        EXPECT_EQ(ui.Edaktiv->palette().color(QPalette::Base), on ? QColor(0, 128, 0) : QColor(255, 0, 0));
        if (!on) {
            EXPECT_EQ(ui.Edaktiv->text(), "Nein");
        }
        return on;
    }

    TForm1 form;
    Ui::TForm1& ui = form.ui();
};

} // namespace wahlfix
