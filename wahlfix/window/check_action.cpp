// "Überprüfen!": the guess probability and verdict of a finished test.

#include "main_window.h"

#include "label_text.h"
#include "ui_main_window.h"

#include "design/exam_rating.h"

#include "core/number_reading.h"
#include "core/number_text.h"
#include "desktop/controls.h"

namespace wahlfix {

// The tools go off before anything is checked and come back only at the very end, so rejected
// input leaves them cleared and disabled instead of grading an earlier test.
void TForm1::BtCheckClick()
{
    Ui::TForm1& ui = *ui_;
    DisableGradingTools();
    if (!CheckInputs())
        return;
    // Read only after CheckInputs has accepted the fields; on a rejection CheckX and CheckZ keep
    // their earlier values.
    CheckX = numeric::ReadInteger(ui.Edx->text().toStdString());
    CheckZ = numeric::ReadInteger(ui.Edz->text().toStdString());

    const AnswerMode answers = CurrentAnswerMode();
    const numeric::Real p = FinishedTestGuessProbability(CheckX, CheckZ, answers);
    // Outside debug mode the line keeps its present text.
    if (design_.DebugMode)
        desktop::SetTextIfChanged(ui.EdDebug, QString::fromStdString(numeric::GeneralNumberText(p)));
    SetLabelText(ui.Lp2, numeric::ExponentNumberText(p, 3));
    SetLabelText(ui.LAw2,
                 answers == AnswerMode::OneRightAnswer ? QStringLiteral("[ eine ]") : QStringLiteral("[ mehrere ]"));
    SetLabelText(ui.Lq, TestVerdict(p));
    EnableGradingTools();
}

} // namespace wahlfix
