/*
 * Builds the window from the generated layout, ties its controls to the handlers and puts it into
 * its starting state. The layout comes first, because the arrays of grade rows and result labels
 * copy their pointers from it. Timer1 must exist before FormCreate runs, since switching the
 * grading tools off stops it. From then on the bound handlers drive the window, and the timer
 * ticks only while the tools are on.
 */
#include "main_window.h"

#include "ui_main_window.h"

#include "desktop/controls.h"
#include "desktop/edit_click.h"
#include "desktop/enter_key_default_button.h"
#include "desktop/handler_guard.h"
#include "desktop/timer_guard.h"
#include "desktop/whole_bounds_click.h"
#include "desktop/window_frame.h"

#include <QLabel>
#include <QTimer>

namespace wahlfix {

namespace {

constexpr int kClientWidth = 892;
constexpr int kClientHeight = 460;
constexpr int kGradeTableIntervalMs = 10;

// Runs inside the initialiser list, so that the controls exist when the members after ui_ copy
// their pointers. This relies on ui_ being declared before those members in the class.
std::unique_ptr<Ui::TForm1> BuildLayout(QWidget* form)
{
    auto ui = std::make_unique<Ui::TForm1>();
    ui->setupUi(form);
    return ui;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      ui_(BuildLayout(this)), gradeCounts_{ui_->Edn1, ui_->Edn2, ui_->Edn3, ui_->Edn4, ui_->Edn5, ui_->Edn6},
      gradeShares_{ui_->Lrel1, ui_->Lrel2, ui_->Lrel3, ui_->Lrel4, ui_->Lrel5, ui_->Lrel6},
      gradeProbabilities_{ui_->Lpn1, ui_->Lpn2, ui_->Lpn3, ui_->Lpn4, ui_->Lpn5, ui_->Lpn6},
      proposalResults_{ui_->Lx, ui_->Lp, ui_->Lz}, counterResults_{ui_->Lxg, ui_->Lpg, ui_->Lzg},
      trace_(ui_->EdDebug, this), design_(trace_)
{
    desktop::UseFixedFrame(this, QSize(kClientWidth, kClientHeight));
    desktop::CentreOnScreen(this);
    // Read-only fields on the button face.
    for (QWidget* field : {static_cast<QWidget*>(ui_->EdDebug), static_cast<QWidget*>(ui_->MHinweise),
                           static_cast<QWidget*>(ui_->MHinweise2)})
        desktop::UseButtonFace(field, QPalette::Base);
    // SetLabelText resizes a label only when its text changes, so the texts that come from the
    // layout need this pass of their own.
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kGradeTableIntervalMs);
    // This only connects the tick. The timer is not started here but by SetGradingTools, when the
    // tools are switched on.
    new desktop::GuardedTick(Timer1, this, [this] { Timer1Timer(); });

    BindHandlers();
    desktop::InstallEnterKeyDefaultButton(this);
    desktop::ClickAnywhereInBounds(this);
    desktop::RunGuarded(this, [this] { FormCreate(); });
}

// Defined here and not in the header, where Ui::TForm1 is only declared: the unique_ptr needs the
// complete type to delete it.
TForm1::~TForm1() = default;

void TForm1::BindHandlers()
{
    Ui::TForm1& ui = *ui_;
    desktop::OnRadioButtonClick(ui.Rb1, this, [this] { Rb1Click(); });
    desktop::OnRadioButtonClick(ui.Rb2, this, [this] { Rb2Click(); });
    desktop::OnRadioButtonClick(ui.Rb1AW, this, [this] { Rb1AWClick(); });
    desktop::OnRadioButtonClick(ui.RbMAw, this, [this] { RbMAwClick(); });
    // The three parameter fields share one change handler, as Edx and Edz do below, because a
    // change in either group only decides which button is the default. Their clicks stay separate,
    // since each field has its own placeholder.
    for (QLineEdit* parameter : {ui.Eda, ui.Edb, ui.Edt})
        desktop::OnTextChange(parameter, this, [this] { EdaChange(); });
    desktop::OnEditClick(ui.Eda, this, [this] { EdaClick(); });
    desktop::OnEditClick(ui.Edb, this, [this] { EdbClick(); });
    desktop::OnEditClick(ui.Edt, this, [this] { EdtClick(); });
    for (QLineEdit* testSize : {ui.Edx, ui.Edz})
        desktop::OnTextChange(testSize, this, [this] { EdxChange(); });
    desktop::OnTextChange(ui.EdpFrage, this, [this] { EdpFrageChange(); });
    desktop::OnCheckBoxClick(ui.CheckBox1, this, [this] { CheckBox1Click(); });
    desktop::OnCheckBoxClick(ui.CheckBox2, this, [this] { CheckBox2Click(); });
    desktop::OnButtonClick(ui.Button1, this, [this] { Button1Click(); });
    desktop::OnButtonClick(ui.Button2, this, [this] { Button2Click(); });
    desktop::OnButtonClick(ui.BtHinweise, this, [this] { BtHinweiseClick(); });
    desktop::OnButtonClick(ui.BtCloseHinweise, this, [this] { BtCloseHinweiseClick(); });
    desktop::OnButtonClick(ui.BtCalc, this, [this] { BtCalcClick(); });
    desktop::OnButtonClick(ui.BtCheck, this, [this] { BtCheckClick(); });
    desktop::OnButtonClick(ui.BtpFrage, this, [this] { BtpFrageClick(); });
}

void TForm1::FormCreate()
{
    design_.DebugMode = false;
    DisableGradingTools();
    ProposalShown = false;
    CounterProposalShown = false;
}

// Only Rb1AW is asked, so any state in which it is not checked counts as several right answers.
AnswerMode TForm1::CurrentAnswerMode() const
{
    return ui_->Rb1AW->isChecked() ? AnswerMode::OneRightAnswer : AnswerMode::SeveralRightAnswers;
}

} // namespace wahlfix
