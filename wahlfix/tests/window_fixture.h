/*
 * Opens a real main window for each test and drives it through its controls. The controls are
 * looked up once by name when the fixture is built; helpers then type, click and collect the modal
 * boxes that a click opens. Create works on the design panel and expects it to be showing, while
 * Check changes to the check mode itself. The grade table is refreshed by a timer, so a test ticks
 * it before reading the table. ToolsOn both reports the state of the grading tools and asserts
 * that all their signs agree.
 */
#pragma once
// The designer window shown offscreen, with the ways a user drives it. The
// controls are reached by their object names, as a user sees them.

#include "window/main_window.h"

#include "design/answer_mode.h"

#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"
#include "testing/user_actions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace wahlfix {

using testing_support::Boxes;
using testing_support::Click;
using testing_support::ModalBoxAnswerer;
using testing_support::ShownBox;
using testing_support::Type;

// The controls the tests use, found by name in the window.
struct DesignerControls {
    explicit DesignerControls(const QWidget* window) : window_(window) {}

    // T has to be the control's widget class, as the lookup is by type and name together.
    template <class T>
    T* Find(const char* name) const
    {
        return testing_support::Control<T>(window_, QString::fromLatin1(name));
    }

    // Has to stay the first member: members are initialised in the order of declaration, and each
    // initialiser below calls Find, which reads this pointer.
    const QWidget* window_;
    QGroupBox* const GroupBox1 = Find<QGroupBox>("GroupBox1");
    QLabel* const Label9 = Find<QLabel>("Label9");
    QLabel* const LAw = Find<QLabel>("LAw");
    QPushButton* const BtCalc = Find<QPushButton>("BtCalc");
    QPushButton* const Button1 = Find<QPushButton>("Button1");
    QLineEdit* const Eda = Find<QLineEdit>("Eda");
    QLineEdit* const Edb = Find<QLineEdit>("Edb");
    QCheckBox* const CheckBox1 = Find<QCheckBox>("CheckBox1");
    QLineEdit* const Edt = Find<QLineEdit>("Edt");
    QCheckBox* const CheckBox3 = Find<QCheckBox>("CheckBox3");
    QLabel* const Lx = Find<QLabel>("Lx");
    QLabel* const Lxg = Find<QLabel>("Lxg");
    QLabel* const Lp = Find<QLabel>("Lp");
    QLabel* const Lpg = Find<QLabel>("Lpg");
    QLabel* const Lz = Find<QLabel>("Lz");
    QLabel* const Lzg = Find<QLabel>("Lzg");
    QLineEdit* const EdDebug = Find<QLineEdit>("EdDebug");
    QGroupBox* const GroupBox2 = Find<QGroupBox>("GroupBox2");
    QLabel* const LAw2 = Find<QLabel>("LAw2");
    QLineEdit* const Edx = Find<QLineEdit>("Edx");
    QPushButton* const BtCheck = Find<QPushButton>("BtCheck");
    QLineEdit* const Edz = Find<QLineEdit>("Edz");
    QCheckBox* const CheckBox2 = Find<QCheckBox>("CheckBox2");
    QLabel* const Lp2 = Find<QLabel>("Lp2");
    QLabel* const Lq = Find<QLabel>("Lq");
    QRadioButton* const Rb1 = Find<QRadioButton>("Rb1");
    QRadioButton* const Rb2 = Find<QRadioButton>("Rb2");
    QRadioButton* const Rb1AW = Find<QRadioButton>("Rb1AW");
    QRadioButton* const RbMAw = Find<QRadioButton>("RbMAw");
    QGroupBox* const GroupBox5 = Find<QGroupBox>("GroupBox5");
    QPlainTextEdit* const MHinweise = Find<QPlainTextEdit>("MHinweise");
    QPushButton* const Button2 = Find<QPushButton>("Button2");
    QGroupBox* const GroupBox6 = Find<QGroupBox>("GroupBox6");
    QLineEdit* const Edaktiv = Find<QLineEdit>("Edaktiv");
    QPushButton* const BtHinweise = Find<QPushButton>("BtHinweise");
    QLineEdit* const EdpFrage = Find<QLineEdit>("EdpFrage");
    QPushButton* const BtpFrage = Find<QPushButton>("BtpFrage");
    QLabel* const LpFrageErgebnis = Find<QLabel>("LpFrageErgebnis");
    QLineEdit* const Edn1 = Find<QLineEdit>("Edn1");
    QLabel* const Lrel1 = Find<QLabel>("Lrel1");
    QLabel* const Lpn1 = Find<QLabel>("Lpn1");
    QLineEdit* const Edn2 = Find<QLineEdit>("Edn2");
    QLabel* const Lrel2 = Find<QLabel>("Lrel2");
    QLabel* const Lpn2 = Find<QLabel>("Lpn2");
    QLineEdit* const Edn3 = Find<QLineEdit>("Edn3");
    QLabel* const Lrel3 = Find<QLabel>("Lrel3");
    QLabel* const Lpn3 = Find<QLabel>("Lpn3");
    QLineEdit* const Edn4 = Find<QLineEdit>("Edn4");
    QLabel* const Lrel4 = Find<QLabel>("Lrel4");
    QLabel* const Lpn4 = Find<QLabel>("Lpn4");
    QLineEdit* const Edn5 = Find<QLineEdit>("Edn5");
    QLabel* const Lrel5 = Find<QLabel>("Lrel5");
    QLabel* const Lpn5 = Find<QLabel>("Lpn5");
    QLineEdit* const Edn6 = Find<QLineEdit>("Edn6");
    QLabel* const Lrel6 = Find<QLabel>("Lrel6");
    QLabel* const Lpn6 = Find<QLabel>("Lpn6");
    QGroupBox* const GroupBox7 = Find<QGroupBox>("GroupBox7");
    QPlainTextEdit* const MHinweise2 = Find<QPlainTextEdit>("MHinweise2");
    QPushButton* const BtCloseHinweise = Find<QPushButton>("BtCloseHinweise");
};

// Base of the window tests. Every test gets its own window, so modes, ticks and texts do not carry
// over from one test to the next, though they do carry over between the rows of a table inside one
// test.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        desktop::SetProgramTitle(desktop::TitleFromFileName("wahlfix"));
        // Clicks, keys and visibility checks need a window that is really shown, so the
        // constructor waits for its exposure before the test body starts.
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // The boxes are expected under the lower-case program title set in the constructor, not under
    // the window's own caption "Wahlfix".
    static ShownBox Message(const QString& text) { return testing_support::Message("wahlfix", text); }
    static ShownBox Error(const QString& text) { return testing_support::ErrorBox("wahlfix", text); }

    // Clicks the control and answers every box it opens; gives those boxes.
    static Boxes ClickAnswering(QWidget* control)
    {
        // A modal box keeps the click from returning until it is closed. The click is therefore
        // handed over as a callable, to be run while boxes are being answered.
        return testing_support::Answering([control] { Click(control); });
    }

    // Choosing the mode that is already selected changes nothing; choosing the other one switches
    // the grading tools off and leaves the last check's labels alone.
    void ChooseAnswerMode(AnswerMode mode)
    {
        Click(mode == AnswerMode::OneRightAnswer ? static_cast<QWidget*>(ctl.Rb1AW) : ctl.RbMAw);
    }

    // "Erstellen!" with these parameters; gives the boxes shown.
    Boxes Create(const QString& a, const QString& b, const QString& t)
    {
        Type(ctl.Eda, a);
        Type(ctl.Edb, b);
        Type(ctl.Edt, t);
        return ClickAnswering(ctl.BtCalc);
    }

    // "Überprüfen!" of the test x, z; gives the boxes shown.
    Boxes Check(const QString& x, const QString& z)
    {
        // The mode is changed before typing, because the panel of the check is hidden in the
        // design mode.
        if (!ctl.Rb2->isChecked())
            Click(ctl.Rb2);
        Type(ctl.Edx, x);
        Type(ctl.Edz, z);
        return ClickAnswering(ctl.BtCheck);
    }

    QTimer* GradeTableTimer() const { return testing_support::Timer(&form, "Timer1"); }
    // Lets a test refresh the table at a known point and not wait for the timer's own interval.
    void Tick() { testing_support::Tick(&form, "Timer1"); }

    // The text of Edaktiv decides the result. Timer, input fields, button and colour are compared
    // with it, so a call also fails the test when the tools are half switched. The timer must not
    // have been stopped by hand before.
    bool ToolsOn() const
    {
        const bool on = ctl.Edaktiv->text() == "Ja";
        EXPECT_EQ(GradeTableTimer()->isActive(), on);
        EXPECT_EQ(ctl.EdpFrage->isEnabled(), on);
        EXPECT_EQ(ctl.BtpFrage->isEnabled(), on);
        EXPECT_EQ(ctl.Edn6->isEnabled(), on);
        EXPECT_EQ(ctl.Edaktiv->palette().color(QPalette::Base), on ? QColor(0, 128, 0) : QColor(255, 0, 0));
        // Anything other than "Ja" counts as off, so the off text is checked separately to catch a
        // third wording.
        if (!on) {
            EXPECT_EQ(ctl.Edaktiv->text(), "Nein");
        }
        return on;
    }

    // Debug mode as the user sees it: a check writes its probability into
    // the debug line only in debug mode. Runs a check of 10 × 4 in the
    // check mode and leaves it there.
    bool DebugModeSeen()
    {
        Check("10", "4");
        // 1/4^10 in full digits. Switching debug mode replaces the line's text, so the value of an
        // earlier check does not linger and pass for a new one.
        return ctl.EdDebug->text() == "9,5367431640625E-7";
    }

    // Declared before ctl, whose initialisers search the finished window for its controls.
    TForm1 form;
    const DesignerControls ctl{&form};
};

} // namespace wahlfix
