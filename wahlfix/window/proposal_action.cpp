// "Erstellen!": the proposal from a, b and t, its judgement, the warnings and
// the counter-proposal with five answer options. The labels carry the
// results; the judgement and the warnings read them back from their texts.

#include "main_window.h"

#include "label_text.h"
#include "ui_main_window.h"

#include "design/parameter_checks.h"
#include "design/proposal_rules.h"

#include "core/number_reading.h"
#include "core/number_text.h"
#include "core/real_functions.h"
#include "desktop/controls.h"
#include "desktop/message_boxes.h"

namespace wahlfix {

using numeric::Real;

namespace {

// Stays in the result labels when the input check fails, because BtCalcClick returns before
// overwriting it.
const QString kPending = QStringLiteral("...");
// Doubles as a marker: BtCalcClick compares the text of Lx with it to tell a rejected proposal
// from a number.
const QString kRejected = QStringLiteral("- - -");
constexpr std::int32_t kFewestRealisticQuestions = 3;
constexpr std::int32_t kMostRealisticAnswers = 5;

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

std::string Text(const QLabel* label)
{
    return label->text().toStdString();
}

} // namespace

// Rb1 decides which fields are checked: a, b and t when it is set, otherwise x and z. Just the
// first error is reported, and the caller has to stop on false.
bool TForm1::CheckInputs()
{
    const Ui::TForm1& ui = *ui_;
    const std::optional<std::string> error = ui.Rb1->isChecked()
        ? FirstDesignInputError(Text(ui.Eda), Text(ui.Edb), Text(ui.Edt))
        : FirstCheckInputError(Text(ui.Edx), Text(ui.Edz));
    if (!error)
        return true;
    desktop::ShowMessage(this, QString::fromStdString(*error));
    return false;
}

void TForm1::BtCalcClick()
{
    Ui::TForm1& ui = *ui_;
    // Clears the grading fields and stops the timer before the old results go; if the inputs are
    // then refused, the tools stay off.
    DisableGradingTools();
    ProposalShown = false;
    CounterProposalShown = false;
    // Must be reset before ProposeTest(0), since it is read afterwards and a false left from an
    // earlier run would reject the new proposal.
    design_.SolutionValid = true;
    for (const auto& results : {proposalResults_, counterResults_})
        for (QLabel* result : results)
            SetLabelText(result, kPending);
    if (!CheckInputs())
        return;

    const Real a = numeric::ReadReal(Text(ui.Eda));
    const Real b = numeric::ReadReal(Text(ui.Edb));
    const std::int32_t t = numeric::ReadInteger(Text(ui.Edt));
    // The searches take their parameters from design_, so this has to come before ProposeTest.
    design_.StoreParameters(a, b, t);
    if (design_.DebugMode)
        desktop::SetTextIfChanged(ui.EdDebug, QString());
    for (QLabel* result : proposalResults_)
        SetLabelText(result, QString());
    SetLabelText(ui.LAw, ui.Rb1AW->isChecked() ? QStringLiteral("[ eine ]") : QStringLiteral("[ mehrere ]"));

    ProposeTest(0);

    bool accepted = false;
    if (design_.SolutionValid) {
        // p has been through the exponent text of its label, so the judgement sees the displayed
        // value, whereas ProposeCounterTest judges its p directly.
        const Real p = numeric::ReadReal(Text(ui.Lp));
        const std::int32_t z = numeric::ReadInteger(Text(ui.Lz));
        const std::int32_t x = numeric::ReadInteger(Text(ui.Lx));
        accepted = IsPlausibleTest(x, z, p);
    }
    if (accepted) {
        EnableGradingTools();
        ProposalShown = true;
    } else {
        // May still end with the tools on, if the counter-proposal succeeds.
        RejectProposal();
    }

    // RejectProposal has already tried the counter-proposal, and the marker is no number to read
    // for the warnings below.
    if (ui.Lx->text() == kRejected)
        return;
    // Both limits are themselves acceptable: 3 questions and 5 answers pass, 2 questions or 6
    // answers bring a warning.
    const bool tooFewQuestions = numeric::ReadInteger(Text(ui.Lx)) < kFewestRealisticQuestions;
    if (tooFewQuestions)
        desktop::ShowMessage(this,
                             ui.Lx->text()
                                 + QStringLiteral(" Fragen sind unrealistisch! Bitte die Parameter a und b "
                                                  "sinnvoll wählen!"));
    const bool tooManyAnswers = numeric::ReadInteger(Text(ui.Lz)) > kMostRealisticAnswers;
    if (tooManyAnswers)
        desktop::ShowMessage(this,
                             ui.Lz->text()
                                 + QStringLiteral(" Antwortmöglichkeiten sind unrealistisch! Bitte die "
                                                  "Paramter a und b sinnvoll wählen!"));
    // The unrealistic proposal stays accepted, so ProposalShown remains true when the
    // counter-proposal is accepted as well.
    if ((tooFewQuestions || tooManyAnswers) && ui.CheckBox3->isChecked())
        ProposeTest(1);
}

// Mode 0 runs the search alone, 1 the search and then the counter-proposal, 2 the counter-proposal
// alone; other values do nothing.
void TForm1::ProposeTest(int mode)
{
    const AnswerMode answers = CurrentAnswerMode();
    if (mode == 0 || mode == 1)
        ProposeFromSearch(answers);
    if (mode == 1 || mode == 2)
        ProposeCounterTest(answers);
}

// Every value runs the search anew from the same parameters, as the trace
// in debug mode shows.
void TForm1::ProposeFromSearch(AnswerMode answers)
{
    Ui::TForm1& ui = *ui_;
    SetLabelText(ui.Lx, numeric::GeneralNumberText(ProposedQuestionCount(design_, answers)));
    SetLabelText(ui.Lz, numeric::GeneralNumberText(ProposedAnswerCount(design_, answers)));
    const Real x = ProposedQuestionCount(design_, answers);
    const Real z = ProposedAnswerCount(design_, answers);
    const Real p = design_.GuessProbability(x, z, answers);
    SetLabelText(ui.Lp, numeric::ExponentNumberText(p, 3));
}

// The number of answers is fixed, so the question count is derived first and the probability
// follows from both.
void TForm1::ProposeCounterTest(AnswerMode answers)
{
    Ui::TForm1& ui = *ui_;
    design_.TraceDebugText("- - - Gegenvorschlag - - -; ");
    SetLabelText(ui.Lzg, numeric::IntegerText(kCounterProposalAnswers));
    const std::int32_t x = CounterProposalQuestionCount(design_);
    // A count equal to the maximum still fits: with a maximum of 20, x = 20 passes and 21 does
    // not. In the latter case p stays 0 and the rejection no longer depends on the plausibility
    // result.
    const bool fitsTheTime = !(Real(static_cast<long double>(x)) > design_.MaxQuestions);
    Real p = 0.0L;
    if (fitsTheTime)
        p = design_.GuessProbability(x, kCounterProposalAnswers, answers);
    const bool plausible = IsPlausibleTest(x, kCounterProposalAnswers, p);

    if (!fitsTheTime || !plausible) {
        for (QLabel* result : counterResults_)
            SetLabelText(result, kRejected);
        desktop::ShowMessage(this,
                             QStringLiteral("Es ist leider kein realistischer Gegenvorschlag möglich. Bitte "
                                            "die Parameter a, b und t sinnvoll wählen."));
        CounterProposalShown = false;
        // Needed after mode 1, where BtCalcClick has already switched the tools on for the first
        // proposal.
        DisableGradingTools();
        return;
    }
    SetLabelText(ui.Lxg, numeric::IntegerText(x));
    SetLabelText(ui.Lpg, numeric::ExponentNumberText(p, 3));
    EnableGradingTools();
    CounterProposalShown = true;
}

// Serves both an invalid solution and an implausible one. The counter-proposal is tried here
// whatever the state of CheckBox3.
void TForm1::RejectProposal()
{
    for (QLabel* result : proposalResults_)
        SetLabelText(result, kRejected);
    desktop::ShowMessage(this,
                         QStringLiteral("Für diese Parameter kann kein optimaler Test erstellt werden. Es "
                                        "wird nun versucht, eine Alternative zu finden."));
    ProposeTest(2);
}

bool TForm1::IsPlausibleTest(std::int32_t x, std::int32_t z, Real p)
{
    // The qualifier is required: the member of the same name hides the free function, and the call
    // with four arguments would not compile without it.
    return wahlfix::IsPlausibleTest(design_, x, z, p);
}

} // namespace wahlfix
