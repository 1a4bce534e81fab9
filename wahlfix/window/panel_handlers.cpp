// The two work modes, the answer modes, debug mode, the hint panels, the
// parameter placeholders and which button the Enter key presses.

#include "main_window.h"

#include "ui_main_window.h"

#include "desktop/controls.h"

namespace wahlfix {

namespace {

const QString kDebugOff = QStringLiteral("Debug-Modus deaktiviert");
const QString kCaption = QStringLiteral("Wahlfix");

} // namespace

// GroupBox5 is hidden as well, because Button1 may have left it open in place of GroupBox1. Each
// work mode has its own debug check box, so the switch applies this mode's box: with CheckBox1
// checked and CheckBox2 not, going to Rb2 ends debug mode and coming back starts it again with an
// empty line.
void TForm1::Rb1Click()
{
    ui_->GroupBox1->show();
    ui_->GroupBox2->hide();
    ui_->GroupBox5->hide();
    DisableGradingTools();
    ApplyDebugCheckBox(ui_->CheckBox1);
}

void TForm1::Rb2Click()
{
    ui_->GroupBox1->hide();
    ui_->GroupBox2->show();
    ui_->GroupBox5->hide();
    DisableGradingTools();
    ApplyDebugCheckBox(ui_->CheckBox2);
}

// The guess probability depends on the answer mode, so the results of the grading tools no longer
// hold and are cleared.
void TForm1::Rb1AWClick()
{
    DisableGradingTools();
}

void TForm1::RbMAwClick()
{
    DisableGradingTools();
}

void TForm1::CheckBox1Click()
{
    ApplyDebugCheckBox(ui_->CheckBox1);
}

void TForm1::CheckBox2Click()
{
    ApplyDebugCheckBox(ui_->CheckBox2);
}

// Switching on empties the line, so that the trace is appended to nothing. Switching off also
// restores the caption, which the trace may have replaced with an iteration text.
void TForm1::ApplyDebugCheckBox(QCheckBox* box)
{
    if (box->isChecked()) {
        design_.DebugMode = true;
        desktop::SetTextIfChanged(ui_->EdDebug, QString());
        return;
    }
    design_.DebugMode = false;
    desktop::SetTextIfChanged(ui_->EdDebug, kDebugOff);
    setWindowTitle(kCaption);
}

// Opens GroupBox5 in place of GroupBox1 and leaves the grading tools as they are, unlike a change
// of mode.
void TForm1::Button1Click()
{
    ui_->GroupBox5->show();
    ui_->GroupBox1->hide();
}

void TForm1::Button2Click()
{
    ui_->GroupBox1->show();
    ui_->GroupBox5->hide();
}

void TForm1::BtHinweiseClick()
{
    ui_->GroupBox7->show();
    ui_->GroupBox6->hide();
}

void TForm1::BtCloseHinweiseClick()
{
    ui_->GroupBox6->show();
    ui_->GroupBox7->hide();
}

// Only a text equal to the placeholder is removed, so a click into a field that already holds
// "2,5" keeps it.
void TForm1::ClearPlaceholder(QLineEdit* edit, const QString& placeholder)
{
    if (edit->text() == placeholder)
        desktop::SetTextIfChanged(edit, QString());
}

void TForm1::EdaClick()
{
    ClearPlaceholder(ui_->Eda, QStringLiteral("a"));
}

void TForm1::EdbClick()
{
    ClearPlaceholder(ui_->Edb, QStringLiteral("b"));
}

void TForm1::EdtClick()
{
    ClearPlaceholder(ui_->Edt, QStringLiteral("t"));
}

// This handler and the next two each set all three buttons, so that exactly one stays the default
// whichever field was edited before.
void TForm1::EdaChange()
{
    ui_->BtCalc->setDefault(true);
    ui_->BtCheck->setDefault(false);
    ui_->BtpFrage->setDefault(false);
}

void TForm1::EdxChange()
{
    ui_->BtCalc->setDefault(false);
    ui_->BtCheck->setDefault(true);
    ui_->BtpFrage->setDefault(false);
}

void TForm1::EdpFrageChange()
{
    ui_->BtCalc->setDefault(false);
    ui_->BtCheck->setDefault(false);
    ui_->BtpFrage->setDefault(true);
}

} // namespace wahlfix
