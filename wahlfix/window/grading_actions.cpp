// The grading tools: "Berechnen!" for at least k right answers, and the
// grade table that the 10 ms tick keeps up to date while the user types.

#include "main_window.h"

#include "label_text.h"
#include "ui_main_window.h"

#include "design/grading.h"
#include "design/parameter_checks.h"

#include "core/guess_probability.h"
#include "core/natural_number.h"
#include "core/number_reading.h"
#include "core/number_text.h"
#include "desktop/message_boxes.h"

namespace wahlfix {

using numeric::Real;

namespace {

bool IsNatural(const QString& text)
{
    return numeric::IsNaturalNumber(text.toStdString());
}

} // namespace

// Design mode: the accepted proposal, or the counter-proposal when it was
// accepted too. Check mode: the fields as they are now.
TForm1::GradingInputs TForm1::CurrentGradingInputs() const
{
    const Ui::TForm1& ui = *ui_;
    GradingInputs inputs;
    const auto use = [&inputs](bool determined, const QString& x, const QString& z) {
        inputs.determined = determined;
        inputs.xText = x;
        inputs.zText = z;
    };
    if (ui.Rb1->isChecked()) {
        if (CounterProposalShown)
            use(true, ui.Lxg->text(), ui.Lzg->text());
        else if (ProposalShown)
            use(true, ui.Lx->text(), ui.Lz->text());
    } else {
        use(IsNatural(ui.Edx->text()) && IsNatural(ui.Edz->text()), ui.Edx->text(), ui.Edz->text());
    }
    inputs.answers = CurrentAnswerMode();
    for (std::size_t row = 0; row < inputs.counts.size(); ++row)
        inputs.counts[row] = gradeCounts_[row]->text();
    return inputs;
}

TForm1::GradedTest TForm1::ReadGradedTest(const GradingInputs& inputs)
{
    return {numeric::ReadInteger(inputs.xText.toStdString()), numeric::ReadInteger(inputs.zText.toStdString())};
}

void TForm1::BtpFrageClick()
{
    Ui::TForm1& ui = *ui_;
    const GradingInputs inputs = CurrentGradingInputs();
    if (!inputs.determined) {
        // Only the check mode can lack a test here: its fields say why.
        if (const auto error = FirstCheckInputError(ui.Edx->text().toStdString(), ui.Edz->text().toStdString()))
            desktop::ShowMessage(this, QString::fromStdString(*error));
        return;
    }
    const GradedTest test = ReadGradedTest(inputs);
    const std::string rightAnswers = ui.EdpFrage->text().toStdString();
    if (numeric::IsNaturalNumber(rightAnswers) && test.x < numeric::ReadInteger(rightAnswers)) {
        desktop::ShowMessage(this, QStringLiteral("Es können nicht mehr Fragen als vorhanden beantwortet werden!"));
        return;
    }
    const Real q = GuessOneQuestionProbability(test.z, inputs.answers);
    const std::int32_t k = numeric::ReadInteger(rightAnswers);
    SetLabelText(ui.LpFrageErgebnis, numeric::ExponentNumberText(numeric::GuessAtLeastProbability(k, test.x, q), 10));
}

void TForm1::Timer1Timer()
{
    GradingInputs inputs = CurrentGradingInputs();
    if (lastTickInputs_ == inputs)
        return;
    lastTickInputs_ = inputs;

    if (!inputs.determined) {
        for (int row = 0; row < kGradeRows; ++row)
            SetGradeRowPending(row);
        return;
    }
    const GradedTest test = ReadGradedTest(inputs);
    const Real q = GuessOneQuestionProbability(test.z, inputs.answers);
    for (int row = 0; row < kGradeRows; ++row)
        ShowGradeRow(row, inputs, test, q);
}

void TForm1::SetGradeRowPending(int row)
{
    SetLabelText(gradeShares_[static_cast<std::size_t>(row)], QStringLiteral("...%"));
    SetLabelText(gradeProbabilities_[static_cast<std::size_t>(row)], QStringLiteral("..."));
}

// The share of the questions that the grade needs, and the probability of
// reaching it by guessing: at least k right answers.
void TForm1::ShowGradeRow(int row, const GradingInputs& inputs, const GradedTest& test, Real q)
{
    const auto index = static_cast<std::size_t>(row);
    const QString& count = inputs.counts[index];
    std::int32_t k = 0;
    if (!IsNatural(count) || test.x < (k = numeric::ReadInteger(count.toStdString()))) {
        SetGradeRowPending(row);
        return;
    }
    SetLabelText(gradeShares_[index], GradePercentageText(k, test.x));
    if (row == 0 || IsNatural(inputs.counts[index - 1]))
        SetLabelText(gradeProbabilities_[index],
                     numeric::ExponentNumberText(numeric::GuessAtLeastProbability(k, test.x, q), 5));
}

} // namespace wahlfix
