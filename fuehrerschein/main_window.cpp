/*
 * Connects the form's widgets with the area state and the calculation. A click on an area box
 * updates areas_ at once, while a timer with an interval of 1 ms copies the combined probability,
 * and n and i if their option boxes are ticked, into the input fields. Text typed into a field the
 * timer is filling therefore lasts until the next tick. A click on BtCalc takes one copy of the
 * four input texts, checks it and passes that same copy to RunCalculation.
 */
#include "main_window.h"

#include "binomial_calculation.h"
#include "control_data_fields.h"
#include "field_text.h"
#include "ui_main_window.h"

#include "core/number_text.h"
#include "desktop/controls.h"
#include "desktop/enter_key_default_button.h"
#include "desktop/message_boxes.h"
#include "desktop/timer_guard.h"
#include "desktop/whole_bounds_click.h"
#include "desktop/window_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace fuehrerschein {

namespace {

constexpr int kClientWidth = 843;
constexpr int kClientHeight = 369;
// Put into Edk when CheckBox7 is clicked; the next tick replaces it by the selected questions less
// 2. With six areas ticked both are 28.
constexpr int kPassMarkOfTheExam = 28;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString GeneralText(numeric::Real x)
{
    return Text(numeric::GeneralNumberText(x));
}

// Labels grow to their text, so that no caption is cut off in a font
// slightly wider than the one the layout was drawn with.
void FitLabelsToText(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
}

// Tick marks and enabled flags are only touched when they change, so an
// unchanged tick costs no widget update.
void SetTicked(QCheckBox* box, bool ticked)
{
    if (box->isChecked() != ticked)
        box->setChecked(ticked);
}

void SetEnabled(QWidget* control, bool enabled)
{
    if (control->isEnabled() != enabled)
        control->setEnabled(enabled);
}

} // namespace

// setupUi creates the widgets, so it has to run before anything that uses a ui_ pointer, including
// the array of area boxes that ConnectHandlers walks through.
TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), Timer1(new QTimer(this))
{
    ui_->setupUi(this);
    areaBoxes_ = {ui_->CheckBox1, ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox4, ui_->CheckBox5, ui_->CheckBox6};
    FitLabelsToText(this);
    desktop::UseFixedFrame(this, QSize(kClientWidth, kClientHeight));
    desktop::UseButtonFace(this, QPalette::Window);
    desktop::CentreOnScreen(this);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    ConnectHandlers();
    desktop::InstallEnterKeyDefaultButton(this);
    desktop::ClickAnywhereInBounds(this);
    FormCreate();
    ui_->EdPz->setFocus();
    Timer1->start();
}

// Defined here because the header only declares Ui::TForm1, and unique_ptr needs the complete type
// to delete it.
TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    desktop::OnButtonClick(ui_->BtCalc, this, [this] { BtCalcClick(); });
    desktop::OnButtonClick(ui_->Button1, this, [this] { Button1Click(); });
    desktop::OnButtonClick(ui_->Button2, this, [this] { Button2Click(); });
    // Paired with areaBoxes_ by index, so both lists must keep the same order. The lambda copies
    // its handler because this array is gone when the function returns.
    const std::array<void (TForm1::*)(), kAreaCount> areaHandlers = {&TForm1::CheckBox1Click, &TForm1::CheckBox2Click,
                                                                     &TForm1::CheckBox3Click, &TForm1::CheckBox4Click,
                                                                     &TForm1::CheckBox5Click, &TForm1::CheckBox6Click};
    for (std::size_t area = 0; area < areaBoxes_.size(); ++area)
        desktop::OnCheckBoxClick(areaBoxes_[area], this, [this, handler = areaHandlers[area]] { (this->*handler)(); });
    desktop::OnCheckBoxClick(ui_->CheckBox7, this, [this] { CheckBox7Click(); });
    desktop::OnCheckBoxClick(ui_->CheckBox8, this, [this] { CheckBox8Click(); });
    new desktop::GuardedTick(Timer1, this, [this] { Timer1Timer(); });
}

void TForm1::FormCreate()
{
    ShowAreas();
    areas_ = ExamAreas();
}

// The area panel and the hints exclude each other: ShowAreas and ShowHints set both sides, so one
// of them is visible at a time.
void TForm1::ShowAreas()
{
    SetHintsVisible(false);
    ui_->GroupBox3->setVisible(true);
}

void TForm1::ShowHints()
{
    SetHintsVisible(true);
    ui_->GroupBox3->setVisible(false);
}

void TForm1::SetHintsVisible(bool visible)
{
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* hint :
         {static_cast<QWidget*>(ui_->Label4), static_cast<QWidget*>(ui_->Label5), static_cast<QWidget*>(ui_->Label6),
          static_cast<QWidget*>(ui_->Label7), static_cast<QWidget*>(ui_->Memo1), static_cast<QWidget*>(ui_->Memo2)})
        hint->setVisible(visible);
}

void TForm1::Button1Click()
{
    ShowHints();
}

void TForm1::Button2Click()
{
    ShowAreas();
}

InputTexts TForm1::ReadInputTexts() const
{
    return {ui_->EdPz->text().toStdString(), ui_->EdPn->text().toStdString(), ui_->Edk->text().toStdString(),
            ui_->Edn->text().toStdString()};
}

bool TForm1::CheckInputs(const InputTexts& texts)
{
    const auto showLength = [this](int length) { desktop::ShowMessage(this, Text(numeric::IntegerText(length))); };
    if (const auto error = FirstInputError(texts, showLength)) {
        desktop::ShowMessage(this, Text(*error));
        return false;
    }
    return true;
}

void TForm1::BtCalcClick()
{
    // The texts as checked are the texts calculated with, even if a tick
    // rewrites a field while a box of the checks is open.
    const InputTexts texts = ReadInputTexts();
    if (!CheckInputs(texts))
        return;
    // Looks the output fields up by name for each calculation, and throws before anything is
    // written if one is missing.
    ControlDataFields fields(this);
    RunCalculation(texts, fields);
}

void TForm1::ToggleArea(int area)
{
    // The call updates the question count as well as answering, so it has to happen on each click,
    // even when no reset follows.
    if (!areas_.ToggleArea(area, areaBoxes_[static_cast<std::size_t>(area - 1)]->isChecked()))
        return;
    // Leaves "1" over an empty denominator. If an area is ticked, the next tick fills in both; if
    // none is, the empty denominator stops a calculation until the user enters one.
    SetFieldText(ui_->EdPz, QStringLiteral("1"));
    SetFieldText(ui_->EdPn, QString());
    ui_->EdPz->setFocus();
    SetFieldText(ui_->Edn, QString());
}

void TForm1::CheckBox1Click()
{
    ToggleArea(1);
}

void TForm1::CheckBox2Click()
{
    ToggleArea(2);
}

void TForm1::CheckBox3Click()
{
    ToggleArea(3);
}

void TForm1::CheckBox4Click()
{
    ToggleArea(4);
}

void TForm1::CheckBox5Click()
{
    ToggleArea(5);
}

void TForm1::CheckBox6Click()
{
    ToggleArea(6);
}

void TForm1::CheckBox7Click()
{
    SetFieldText(ui_->Edk, ui_->CheckBox7->isChecked() ? Text(numeric::IntegerText(kPassMarkOfTheExam)) : QString());
}

void TForm1::CheckBox8Click()
{
    // Fills n at once instead of waiting for the tick; unticking empties it.
    SetFieldText(ui_->Edn,
                 ui_->CheckBox8->isChecked() ? Text(numeric::IntegerText(areas_.RoundedSelectedQuestions()))
                                             : QString());
}

bool TForm1::AnyAreaTicked() const
{
    return std::any_of(areaBoxes_.begin(), areaBoxes_.end(), [](const QCheckBox* box) { return box->isChecked(); });
}

// Settles CheckBox8 before CheckBox7, because the second depends on the first. When the last area
// is unticked, a single tick thus clears both.
void TForm1::Timer1Timer()
{
    if (!AnyAreaTicked()) {
        SetTicked(ui_->CheckBox8, false);
        SetEnabled(ui_->CheckBox8, false);
    } else {
        // Reached with at least one area ticked, which CombineTickedAreas needs because it divides
        // by the selected questions.
        SetFieldText(ui_->EdPz, GeneralText(areas_.CombineTickedAreas()));
        SetEnabled(ui_->CheckBox8, true);
        // The combined value is already the whole probability, so its denominator is 1.
        SetFieldText(ui_->EdPn, QStringLiteral("1"));
        if (ui_->CheckBox8->isChecked())
            SetFieldText(ui_->Edn, GeneralText(static_cast<long double>(areas_.RoundedSelectedQuestions())));
    }
    // Two questions are the least for which the number wanted, n - 2, is not negative.
    if (areas_.RoundedSelectedQuestions() >= 2 && ui_->CheckBox8->isChecked()) {
        SetEnabled(ui_->CheckBox7, true);
        if (ui_->CheckBox7->isChecked())
            SetFieldText(ui_->Edk, GeneralText(static_cast<long double>(areas_.WantedForPassing())));
    } else {
        // Unticking from here also runs CheckBox7Click, which empties Edk.
        SetTicked(ui_->CheckBox7, false);
        SetEnabled(ui_->CheckBox7, false);
    }
}

} // namespace fuehrerschein
